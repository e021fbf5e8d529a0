# Reads kelmora.exe's make-up back out of the file: a static program that
# imports only from DLLs every Windows has, with ASLR (high entropy) and DEP,
# stripped, under 1 MiB, and carrying its manifest.
#   cmake -DEXE=... -DOBJDUMP=... -DWRESTOOL=... -DWORK_DIR=... -P check-program.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(failures "")

execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${EXE} failed")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
string(REPLACE "DLL Name: " "" imports "${imports}")
string(TOUPPER "${imports}" imports)
foreach(dll IN LISTS imports)
  if(NOT dll MATCHES "^(KERNEL32|USER32|GDI32|COMCTL32|MSVCRT)\\.DLL$")
    list(APPEND failures "imports from ${dll}")
  endif()
endforeach()
foreach(flag HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT)
  if(NOT headers MATCHES "\n[\t ]+${flag}\n")
    list(APPEND failures "no ${flag}")
  endif()
endforeach()
execute_process(COMMAND ${OBJDUMP} -h ${EXE} OUTPUT_VARIABLE sections)
if(sections MATCHES "\\.debug_|\\.symtab")
  list(APPEND failures "not stripped")
endif()
file(SIZE ${EXE} size)
if(size GREATER_EQUAL 1048576)
  list(APPEND failures "${size} bytes, not under 1 MiB")
endif()

# RT_MANIFEST (24), resource 1: what the process is created with.
execute_process(COMMAND ${WRESTOOL} --extract --raw --type=24 --name=1 ${EXE}
                OUTPUT_VARIABLE manifest RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR manifest STREQUAL "")
  list(APPEND failures "no manifest")
endif()
foreach(part
    "<dpiAwareness[^>]*>PerMonitorV2"
    "<dpiAware[^>]*>true/pm<"
    "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""
    "requestedExecutionLevel level=\"asInvoker\""
    "supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"")
  if(NOT manifest MATCHES "${part}")
    list(APPEND failures "the manifest lacks ${part}")
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n  " failures)
  message(FATAL_ERROR "${EXE}:\n  ${failures}")
endif()
message(STATUS "${EXE}: ${size} bytes; imports ${imports}; manifest as designed")
