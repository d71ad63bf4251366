# The first match drawn in a window under Xvfb with Mesa's software renderer, against the same race
# headless: both run FRAMES frames on the fixed-step clock with one seed and the computer on the
# player's bike, so they must end in the same state; the window's last frame is saved and checked
# for the sky, the road, the player's bike and the HUD's text (ScreenshotCheck.cpp).
#
#   cmake -DVANTOR=... -DCHECK=... -DXVFB_RUN=... -DWORK=... -DFRAMES=700 -DSKY=r,g,b -DBIKE=r,g,b -P DrawnRace.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT XVFB_RUN)
  message("no xvfb-run: the drawn race is skipped")
  return()
endif()

function(run out)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE text ERROR_VARIABLE err RESULT_VARIABLE rc)
  # The headless run stops at the frame limit mid-race, and says so.
  if(NOT rc EQUAL 0 AND NOT err MATCHES "the race did not finish")
    message(FATAL_ERROR "${ARGN} failed (${rc}):\n${text}\n${err}")
  endif()
  string(REGEX MATCH "state: ([0-9a-f]+)" _ "${text}")
  if(NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "no state in:\n${text}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(${out}_text "${text}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/headless ${WORK}/window)
set(race --ai-player --seed 3 --frames ${FRAMES})
run(headless ${VANTOR} --headless ${race} --data-dir ${WORK}/headless)
string(TIMESTAMP started "%s")
run(window ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${VANTOR} --window --screenshot ${WORK}/race.png ${race}
    --data-dir ${WORK}/window)
string(TIMESTAMP ended "%s")
math(EXPR seconds "${ended} - ${started}")
message("the drawn run took ${seconds} s")
string(REGEX MATCH "vantor: drawn race[^\n]*" drawn "${window_text}")
message("${drawn}")
if(NOT headless STREQUAL window)
  message(FATAL_ERROR "the drawn race ends in ${window}, the headless one in ${headless}")
endif()
execute_process(COMMAND ${CHECK} ${WORK}/race.png ${SKY} ${BIKE} OUTPUT_VARIABLE checked RESULT_VARIABLE rc)
message("${checked}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the screenshot ${WORK}/race.png lacks what a race shows")
endif()
