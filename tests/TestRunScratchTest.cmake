# The scratch folder's making and checking when an earlier run left file systems mounted
# in it: a tmpfs with another inside it, one at a path with a space, and a FUSE mount
# whose server was killed ("Transport endpoint is not connected"). Both modes unmount
# them and go on; "check" names them among what was left behind.
#
#   cmake -DSCRIPT=<TestRunScratch.cmake> -DFUSE_SERVER=<eio_fuse, or empty> -P TestRunScratchTest.cmake
#
# Prints "SKIP:" and ends when it cannot mount (not root).
cmake_minimum_required(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/TestRunMounts.cmake)
if(NOT SCRIPT)
  message(FATAL_ERROR "SCRIPT is needed")
endif()
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT uid STREQUAL "0")
  message("SKIP: mounting needs root")
  return()
endif()

set(base "$ENV{TMPDIR}")
if(NOT base)
  set(base /tmp)
endif()
string(RANDOM LENGTH 10 ALPHABET abcdefghijklmnopqrstuvwxyz0123456789 tag)
set(tag "frscratchtest${tag}")
set(scratch "${base}/${tag}")
set(failures)

# Unmounts and removes whatever this test made; with a `reason`, the test then fails.
function(take_down reason)
  mounts_below("${scratch}" points)
  foreach(point IN LISTS points)
    execute_process(COMMAND umount -l "${point}" OUTPUT_QUIET ERROR_QUIET)
  endforeach()
  file(REMOVE_RECURSE "${scratch}")
  if(NOT reason STREQUAL "")
    message(FATAL_ERROR "${reason}")
  endif()
endfunction()

function(mount_tmpfs point)
  file(MAKE_DIRECTORY "${point}")
  execute_process(COMMAND mount -t tmpfs -o size=1m tmpfs "${point}" RESULT_VARIABLE failed)
  if(failed)
    take_down("tmpfs cannot be mounted at ${point}")
  endif()
  file(WRITE "${point}/kept" "kept")
endfunction()

# A FUSE mount at `point` whose server is then killed; FALSE when there is no server to use.
# The server writes its own process id to a file, so that it is signalled without reading
# any other process's files (they may end, and their files go, while being read).
function(mount_dead_fuse point out)
  set(${out} FALSE PARENT_SCOPE)
  if(NOT FUSE_SERVER OR NOT EXISTS "${FUSE_SERVER}" OR NOT EXISTS /dev/fuse)
    return()
  endif()
  file(MAKE_DIRECTORY "${point}")
  get_filename_component(folder "${point}" DIRECTORY)
  file(WRITE "${folder}/disk.img" "0123456789abcdef")
  execute_process(COMMAND "${FUSE_SERVER}" "${folder}/disk.img" "${point}" --pid "${folder}/server.pid"
    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  if(failed)
    return()
  endif()
  file(READ "${folder}/server.pid" pid)
  string(STRIP "${pid}" pid)
  if(NOT pid MATCHES "^[1-9][0-9]*$")
    take_down("the FUSE server mounted ${point} but wrote no process id: '${pid}'")
  endif()
  execute_process(COMMAND sh -c "kill -9 ${pid}")
  # Gone once the mount answers "not connected".
  foreach(i RANGE 100)
    if(NOT EXISTS "${point}/disk.img")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    execute_process(COMMAND sleep 0.05)
  endforeach()
  take_down("the FUSE server of ${point} (process ${pid}) was killed, yet the mount still serves")
endfunction()

function(run_script mode result output)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSCRATCH=${scratch} -DTAG=${tag} -DMODE=${mode} -P ${SCRIPT}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} "${code}" PARENT_SCOPE)
  set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

# An earlier run left mounts: the next run's folder is made all the same, empty.
file(MAKE_DIRECTORY "${scratch}")
mount_tmpfs("${scratch}/t-one/mnt")
mount_tmpfs("${scratch}/t-one/mnt/inner")
mount_tmpfs("${scratch}/t-two/a b")
mount_dead_fuse("${scratch}/t-three/mnt" dead)
if(dead)
  message(STATUS "with a FUSE mount whose server is gone")
else()
  message(STATUS "without a FUSE mount: no FUSE server here")
endif()
run_script(make code out)
file(GLOB inside LIST_DIRECTORIES true "${scratch}/*")
mounts_below("${scratch}" stillMounted)
if(NOT code EQUAL 0 OR NOT IS_DIRECTORY "${scratch}" OR inside OR stillMounted)
  list(APPEND failures "make: exit ${code}, left ${inside}, mounted ${stillMounted}:\n${out}")
endif()

# A test of this run left a mount: named, unmounted and removed, and the check fails.
mount_tmpfs("${scratch}/t-four/mnt")
run_script(check code out)
mounts_below("${scratch}" stillMounted)
if(code EQUAL 0 OR NOT out MATCHES "t-four/mnt \\(mounted\\)" OR EXISTS "${scratch}" OR stillMounted)
  list(APPEND failures "check: exit ${code}, folder there: ${scratch}, mounted ${stillMounted}:\n${out}")
endif()

# Whatever happened above, nothing of this test stays.
string(REPLACE ";" "\n" listing "${failures}")
take_down("${listing}")
