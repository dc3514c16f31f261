# Installs the program folder twice into a scratch prefix, the second time over a folder in
# use: the user's credentials and archives must come through untouched, the program and the
# manual must be there. Run with -DBUILD_DIR=<build folder> -DWORK_DIR=<scratch folder>.
cmake_minimum_required(VERSION 3.21)

function(fail what)
  file(REMOVE_RECURSE "${WORK_DIR}")
  message(FATAL_ERROR "${what}")
endfunction()

function(install_program)
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${WORK_DIR}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    fail("install failed: ${out}${err}")
  endif()
endfunction()

function(expect_content file expected)
  if(NOT EXISTS "${WORK_DIR}/${file}")
    fail("${file} is missing")
  endif()
  # Compared as hexadecimal bytes: a text read would drop the CRs.
  file(READ "${WORK_DIR}/${file}" actual HEX)
  string(HEX "${expected}" expected)
  if(NOT actual STREQUAL expected)
    fail("${file} holds bytes ${actual} instead of ${expected}")
  endif()
endfunction()

function(expect_program_and_manual)
  if(NOT EXISTS "${WORK_DIR}/chiavaro" OR IS_DIRECTORY "${WORK_DIR}/chiavaro")
    fail("the program is missing")
  endif()
  execute_process(COMMAND test -x "${WORK_DIR}/chiavaro" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    fail("the program is not executable")
  endif()
  file(READ "${WORK_DIR}/Guida.pdf" head LIMIT 5 HEX)
  if(NOT head STREQUAL "255044462d") # "%PDF-"
    fail("Guida.pdf is not a PDF file")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")

# A first installation brings the first-access credentials, for the owner only.
install_program()
expect_program_and_manual()
expect_content(unins000.dll "[Accesso]\r\nValore=3B945DBFAF5A8CEB22792DEB7BEF\r\n")
execute_process(COMMAND stat -c %a "${WORK_DIR}/unins000.dll" OUTPUT_VARIABLE mode OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT mode STREQUAL "600")
  fail("unins000.dll has mode ${mode}, not 600")
endif()

# The user changes the password and makes an archive; a new installation keeps both.
set(changed "[Accesso]\r\nValore=39\r\n")
file(WRITE "${WORK_DIR}/unins000.dll" "${changed}")
file(WRITE "${WORK_DIR}/Famiglia.vlt" "schede dell'utente")
install_program()
expect_program_and_manual()
expect_content(unins000.dll "${changed}")
expect_content(Famiglia.vlt "schede dell'utente")

file(REMOVE_RECURSE "${WORK_DIR}")
