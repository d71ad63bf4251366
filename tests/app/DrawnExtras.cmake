# Pictures of the opening movie and of the body-lean prompt, drawn in a window under Xvfb with
# Mesa's software renderer on the fixed-step clock:
#   MODE=movie: frame 200 of the scene "Opening" shows the title in its yellow on the dark ground;
#   MODE=lean: with --control lean, a scripted person raises both hands; in the middle of the binding
#     the prompt shows the camera's user-label picture (the body in blue) and the filling green bar;
#   MODE=gm (developer builds only): --developer and F1 show the GM menu in Dear ImGui's blue.
#
#   cmake -DMODE=... -DVANTOR=... -DCHECK=... -DXVFB_RUN=... -DWORK=... -P DrawnExtras.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT XVFB_RUN)
  message("no xvfb-run: the drawn pictures are skipped")
  return()
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(window ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${VANTOR} --window --data-dir ${WORK})
if(MODE STREQUAL "movie")
  set(args --scene Opening --screenshot ${WORK}/shot.png --frames 200)
  set(colours 255,209,59:4000 5,5,13:200000)
elseif(MODE STREQUAL "lean")
  file(WRITE ${WORK}/person.input "@1 mouse 640 360\n@60 down H\n")
  set(args --control lean --input ${WORK}/person.input --screenshot ${WORK}/shot.png --frames 170)
  set(colours 90,200,255:2000 51,217,77:1500)
elseif(MODE STREQUAL "gm")
  file(WRITE ${WORK}/gm.input "@30 down F1\n@32 up F1\n")
  set(args --developer --input ${WORK}/gm.input --screenshot ${WORK}/shot.png --frames 90)
  set(colours 41,74,122:1500)
else()
  message(FATAL_ERROR "MODE is movie, lean or gm")
endif()
execute_process(COMMAND ${window} ${args} OUTPUT_VARIABLE text ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT EXISTS ${WORK}/shot.png)
  message(FATAL_ERROR "no picture (${rc}):\n${text}\n${err}")
endif()
execute_process(COMMAND ${CHECK} ${WORK}/shot.png has ${colours} OUTPUT_VARIABLE checked RESULT_VARIABLE rc)
message("${checked}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the picture ${WORK}/shot.png lacks what it should show")
endif()
