# The warnings the project's own code is built with, by the program's build (GCC) and by the fuzz
# target's (clang). Qt's headers come in through its imported targets as system headers, so that
# only our own lines count. With CHIAVARO_WERROR (on unless turned off) a warning fails the build.
option(CHIAVARO_WERROR "Fail the build on a warning in the project's own code" ON)
set(CHIAVARO_WARNINGS -Wall -Wextra -Wno-missing-field-initializers -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
                      -Wcast-align -Wpointer-arith -Wundef -Wformat=2)
if(CHIAVARO_WERROR)
  list(APPEND CHIAVARO_WARNINGS -Werror)
endif()
