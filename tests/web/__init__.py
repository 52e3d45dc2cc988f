"""The page in real browsers: each engine started by engines.py, the page served on the
loopback and driven as a user drives it (browser_program.py), the shared cases of e2e.cases
run through that driver, and the page's own cases (page_cases.py). Run as
`python3 -m web.page_test` with tests/ on PYTHONPATH."""
