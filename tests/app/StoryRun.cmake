# The story road of the game's executable, twice in one fresh data folder: the first run reaches
# every board by remote keys and wins a star that the rebuilt level board shows; the second reads
# the stars back and has the next level as the current one.
cmake_minimum_required(VERSION 3.25)

function(story out)
  execute_process(COMMAND ${VANTOR} --headless --story --seed ${SEED} --data-dir ${WORK}
                  OUTPUT_VARIABLE text ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the story road failed (${rc}):\n${text}\n${err}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
story(first)
# Every board in the order a player reaches it, then back on the level board.
set(at 0)
foreach(board "board ChapterChooseBoard" "board LevelChooseBoard" "board GamePrepareBoard" "board GamePlayBoard"
        "board GameOverBoard" "board UIGameOverInfoNormal" "the result panel 1.0 s after" "back on the level board")
  string(SUBSTRING "${first}" ${at} -1 rest)
  string(FIND "${rest}" "story: ${board}" found)
  if(found LESS 0)
    message(FATAL_ERROR "the first run does not reach ${board} in order:\n${first}")
  endif()
  math(EXPR at "${at} + ${found} + 1")
endforeach()
string(REGEX MATCH "stars: ([0-9]+) new, ([0-9]+) of 3 for the level" _ "${first}")
set(won "${CMAKE_MATCH_1}")
set(stars "${CMAKE_MATCH_2}")
string(REGEX MATCH "rewards: ([0-9]+) coins from the level tasks" _ "${first}")
set(coins "${CMAKE_MATCH_1}")
if(NOT won OR won LESS 1 OR NOT coins OR coins LESS 1)
  message(FATAL_ERROR "the first run won no star or no coins:\n${first}")
endif()
if(NOT first MATCHES "back on the level board, rebuilt:\nvantor: story:   level 101 'First Ride': ${stars} of 3 stars")
  message(FATAL_ERROR "the rebuilt level board does not show the ${stars} new stars:\n${first}")
endif()

story(second)
if(NOT second MATCHES "as saved, chapter 0 has ${stars} of 12 stars, the level to play next: 102 ")
  message(FATAL_ERROR "the second run does not read the ${stars} stars back with level 102 next:\n${second}")
endif()
if(NOT second MATCHES "level 101 'First Ride': ${stars} of 3 stars\nvantor: story:   level 102 [^\n]*, current, focused")
  message(FATAL_ERROR "the second run's level board does not hold level 102 as current:\n${second}")
endif()
message(STATUS "${stars} stars won on level 101, shown, saved and read back; level 102 current")
