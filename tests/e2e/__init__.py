"""The shipped programs seen from outside: the cases a user may expect of every build (cases.py),
written once against one protocol (program.py), with the X11 driver for the Linux program and
the Windows one under Wine (x11_program.py, x_display.py). The page's browser driver is in the
package web. Run as `python3 -m e2e.drive_program` with tests/ on PYTHONPATH."""
