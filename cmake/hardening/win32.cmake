# The Windows program, every build: the strong stack protector, its runtime (libssp) linked in
# statically like the rest; ASLR and DEP come from the linker's defaults.
# tests/win32/check-executable checks all three.
add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-fstack-protector-strong>)
add_link_options(-fstack-protector-strong)
