# A new player's road, run by scripts/run-first-run against the local game server in a fresh data
# folder: the login board (after the agreement dialog when the device holds it refused), the quick
# login, the main board, the first race's guide with its seven lessons answered by taps on the HUD
# (or by the remote's keys in TV mode), the result screen, back on the main board, the board guides
# 12, 13 and 14 over the hero board, the garage and the chapter, level and preparation boards, up to
# the race the last one starts, with every main guide done; the second run logs in with the
# remembered account and plays no main guide.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${RUN} ${VANTOR} ${GAMESERVER} ${PLATFORM} ${ARGS}
                OUTPUT_VARIABLE text ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the first run's road failed (${rc}):\n${text}\n${err}")
endif()

function(in_order lines)
  set(at 0)
  foreach(line ${lines})
    string(SUBSTRING "${text}" ${at} -1 rest)
    string(FIND "${rest}" "${line}" found)
    if(found LESS 0)
      message(FATAL_ERROR "the road does not reach '${line}' in order:\n${text}")
    endif()
    math(EXPR at "${at} + ${found} + 1")
  endforeach()
endfunction()

if(TV)
  set(lessons "key left" "key right" "key up" "key confirm")
else()
  set(lessons "tap BtnTrunLeft" "tap RightDrift" "tap Nitrogen" "tap BtnEquipProp")
endif()
set(road "board LoginBoard: quick login" "entered the game" "guide 1 starts" "board GamePlayBoard" "step: " ${lessons}
         "guide 1 finished" "the result screen: next" "board MainBoard"
         "guide 12 starts" "board HeroBoard" "guide 12 finished" "board MainBoard"
         "guide 13 starts" "board GarageBoard" "board MotorUpdateBoard" "guide 13 finished" "board MainBoard"
         "guide 14 starts" "board ChapterChooseBoard" "board LevelChooseBoard" "board GamePrepareBoard"
         "guide 14 finished" "the race preparation board's start was tapped")
if(AGREEMENT_REFUSED)
  list(PREPEND road "board UserAgreementDialog: the agreement is accepted")
endif()
list(APPEND road "the \"Guide\" save reads [\"[]\",\"[17,18,19,20,21,22,23,24,25]\"]")
list(TRANSFORM road PREPEND "first run: ")
list(APPEND road "run: the second run" "first run: entered the game with the remembered account"
     "first run: no main guide played")
in_order("${road}")
string(REGEX MATCHALL "first run: step: [^\n]*" steps "${text}")
list(LENGTH steps count)
if(count LESS 7)
  message(FATAL_ERROR "the first race has fewer than seven lessons' words (${count}):\n${text}")
endif()
string(FIND "${text}" "run: the second run" second)
string(SUBSTRING "${text}" ${second} -1 second)
foreach(main 1 12 13 14)
  if(second MATCHES "first run: guide ${main} starts")
    message(FATAL_ERROR "the second run plays main guide ${main} again:\n${second}")
  endif()
endforeach()
if(NOT AGREEMENT_REFUSED AND text MATCHES "UserAgreementDialog")
  message(FATAL_ERROR "a device that never stored the agreement flag was asked for it:\n${text}")
endif()
message(STATUS "the road: ${count} guide steps")
