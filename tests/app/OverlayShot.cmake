# The tutorial overlay drawn in a window under Xvfb with Mesa's software renderer: the overlay's
# sample scene on the fixed-step clock, paused at time scale 0 while the overlay points at a board's
# button; frame FRAMES is saved and checked (check/OverlayShotCheck.cpp), and the run's game time shows that
# the overlay did its moving and typing on real time.
#
#   cmake -DVANTOR=... -DCHECK=... -DXVFB_RUN=... -DWORK=... -DFRAMES=400 -P OverlayShot.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT XVFB_RUN)
  message("no xvfb-run: the drawn overlay is skipped")
  return()
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${VANTOR} --window --scene StoryGuideSample
                        --screenshot ${WORK}/overlay.png --frames ${FRAMES} --data-dir ${WORK}/data
                OUTPUT_VARIABLE text ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the overlay sample failed (${rc}):\n${text}\n${err}")
endif()
string(REGEX MATCH "ran ([0-9]+) frames \\(([0-9.]+) s of game time\\)" _ "${text}")
if(NOT CMAKE_MATCH_1 EQUAL ${FRAMES})
  message(FATAL_ERROR "the overlay sample did not run its ${FRAMES} frames:\n${text}\n${err}")
endif()
# Paused from the overlay's first step: far less game time than the frames' real time.
if(CMAKE_MATCH_2 GREATER 3)
  message(FATAL_ERROR "the game was not paused under the overlay (${CMAKE_MATCH_2} s of game time)")
endif()
message("${CMAKE_MATCH_1} frames, ${CMAKE_MATCH_2} s of game time")
execute_process(COMMAND ${CHECK} ${WORK}/overlay.png OUTPUT_VARIABLE checked RESULT_VARIABLE rc)
message("${checked}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the screenshot ${WORK}/overlay.png lacks what the overlay shows")
endif()
