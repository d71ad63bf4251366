# Whole headless races of the game's executable, each in a process of its own and a fresh data folder.
#
#   MODE=same-state: two runs of one seed end in the same state hash; a third run in the first run's
#     folder shows the first run's report as saved before it races.
#   MODE=level5: the computer driver (level 5) rides the player's bike three laps for each of SEEDS
#     (separated by commas);
#     most runs finish without a stuck reset or a wrong-way spell.
#   MODE=whole-race: MATCH, for each of SEEDS with each of RACERS bikes (both separated by commas),
#     plays to its end with no racer falling off the world for longer than a few seconds and none
#     put back again and again at one gate.
cmake_minimum_required(VERSION 3.25)

# A race the player does not finish within the frame limit fails, unless ALLOW_UNFINISHED is set.
function(race dir out)
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${VANTOR} --headless --ai-player --data-dir ${dir} ${ARGN}
                  OUTPUT_VARIABLE text ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 AND NOT (ALLOW_UNFINISHED AND err MATCHES "the race did not finish"))
    message(FATAL_ERROR "the race ${ARGN} failed (${rc}):\n${text}\n${err}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(state_of text out)
  string(REGEX MATCH "state: ([0-9a-f]+)" _ "${text}")
  if(NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "no state in:\n${text}")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "same-state")
  race(${WORK}/a a --seed 7 --laps 1)
  race(${WORK}/b b --seed 7 --laps 1)
  state_of("${a}" sa)
  state_of("${b}" sb)
  if(NOT sa STREQUAL sb)
    message(FATAL_ERROR "one seed, two end states: ${sa} and ${sb}\n--- first\n${a}\n--- second\n${b}")
  endif()
  foreach(expected "race: First Ride" "(you)" "stars:" "rewards:")
    string(FIND "${a}" "${expected}" at)
    if(at LESS 0)
      message(FATAL_ERROR "the report lacks '${expected}':\n${a}")
    endif()
  endforeach()
  # The saved report is read back by the next run in the same folder.
  execute_process(COMMAND ${VANTOR} --headless --ai-player --data-dir ${WORK}/a --seed 7 --laps 1
                  OUTPUT_VARIABLE again RESULT_VARIABLE rc)
  string(FIND "${again}" "the last race, as saved:\nrace: First Ride" at)
  if(NOT rc EQUAL 0 OR at LESS 0 OR NOT again MATCHES "state: ${sa}\n")
    message(FATAL_ERROR "the second run does not show the saved race:\n${again}")
  endif()
elseif(MODE STREQUAL "level5")
  string(REPLACE "," ";" SEEDS "${SEEDS}")
  set(ALLOW_UNFINISHED ON)  # a run that does not finish counts against the driver
  set(clean 0)
  set(runs 0)
  foreach(seed ${SEEDS})
    race(${WORK}/s${seed} text --seed ${seed} --laps 3)
    math(EXPR runs "${runs} + 1")
    string(REGEX MATCH "\\(you\\) laps ([0-9]+) +(finish|riding)[^\n]*resets ([0-9]+)  wrong way ([0-9]+)" _
           "${text}")
    message(STATUS "seed ${seed}: laps ${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, resets ${CMAKE_MATCH_3}, "
                   "wrong way ${CMAKE_MATCH_4}")
    if(CMAKE_MATCH_2 STREQUAL "finish" AND CMAKE_MATCH_3 EQUAL 0 AND CMAKE_MATCH_4 EQUAL 0)
      math(EXPR clean "${clean} + 1")
    endif()
  endforeach()
  math(EXPR most "${runs} / 2 + 1")
  if(clean LESS most)
    message(FATAL_ERROR "only ${clean} of ${runs} three-lap runs finished without a reset")
  endif()
elseif(MODE STREQUAL "whole-race")
  string(REPLACE "," ";" SEEDS "${SEEDS}")
  string(REPLACE "," ";" RACERS "${RACERS}")
  foreach(racers ${RACERS})
    foreach(seed ${SEEDS})
      race(${WORK}/r${racers}s${seed} text --seed ${seed} --match ${MATCH} --racers ${racers})
      set(run "match ${MATCH}, seed ${seed}, ${racers} bikes")
      if(NOT text MATCHES "race: [^\n]*\(match ${MATCH}\)" OR text MATCHES "did not finish")
        message(FATAL_ERROR "${run} did not play to its end:\n${text}")
      endif()
      string(REGEX MATCHALL "falls [1-9][0-9]*|loops [1-9][0-9]*" bad "${text}")
      if(bad)
        message(FATAL_ERROR "${run}: ${bad}\n${text}")
      endif()
      string(REGEX MATCH "\\(you\\) laps [0-9]+ +[a-z]+ +([0-9.]+) s" _ "${text}")
      set(time ${CMAKE_MATCH_1})
      string(REGEX MATCHALL "resets [0-9]+" resets "${text}")
      string(REGEX MATCHALL "stuck [0-9]+" stuck "${text}")
      string(REGEX REPLACE "[a-z ]+" "" resets "${resets}")
      string(REGEX REPLACE "[a-z ]+" "" stuck "${stuck}")
      string(REPLACE ";" "+" resets "0;${resets}")
      string(REPLACE ";" "+" stuck "0;${stuck}")
      math(EXPR resets "${resets}")
      math(EXPR stuck "${stuck}")
      message(STATUS "${run}: the player's race ${time} s, ${resets} resets, ${stuck} stuck spells")
    endforeach()
  endforeach()
else()
  message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()
