# Bad inputs that once left a headless run idle to its frame limit: each now ends the run with exit
# code 1 and one line that names the file or value, long before the limit.
#
#   cmake -DCASE=... -DVANTOR=... -DASSETS=<assets/> -DGENERATED=<built resources> -DSQLITE3=...
#         -DWORK=... -P IdleInputs.cmake
#
# CASE names the fault: the resources (a copy of assets/ or of the built resources) or the data
# folder are damaged as it says, and the expected line is looked for in what the run printed.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(args --headless --data-dir ${WORK}/data)
set(env)

# A copy of assets/ with one file replaced (or removed when CONTENT is empty), used in place of it.
function(damaged_assets file content)
  file(COPY ${ASSETS}/ DESTINATION ${WORK}/assets)
  if(content STREQUAL "")
    file(REMOVE_RECURSE ${WORK}/assets/${file})
  else()
    file(WRITE ${WORK}/assets/${file} "${content}")
  endif()
  set(args ${args} --assets ${WORK}/assets PARENT_SCOPE)
endfunction()

# A copy of the built resources whose game data has had SQL applied (or is gone when SQL is empty).
function(damaged_data sql)
  file(COPY ${GENERATED}/ DESTINATION ${WORK}/generated)
  if(sql STREQUAL "")
    file(REMOVE ${WORK}/generated/GameData.bytes)
  else()
    execute_process(COMMAND ${SQLITE3} ${WORK}/generated/GameData.bytes "${sql}" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "the game data could not be changed: ${sql}")
    endif()
  endif()
  set(env VANTOR_GENERATED_ASSETS_DIR=${WORK}/generated PARENT_SCOPE)
endfunction()

if(CASE STREQUAL "boot-client")
  # A Boot scene whose client is of a type that does not exist.
  file(READ ${ASSETS}/Scenes/Boot.scene.json boot)
  string(REPLACE "\"GameClient.Client\"" "\"GameClient.Clint\"" boot "${boot}")
  damaged_assets(Scenes/Boot.scene.json "${boot}")
  set(expected "the scene 'Boot' holds no game client")
elseif(CASE STREQUAL "boot-objects")
  damaged_assets(Scenes/Boot.scene.json "{\"objects\": 5}")
  set(expected "holds no game client .*Scenes/Boot.scene.json")
elseif(CASE STREQUAL "no-laps")
  damaged_data("UPDATE Match SET Turn = -1 WHERE ID = 101")
  set(expected "the game did not start: match 101: \"Turn\" is -1")
elseif(CASE STREQUAL "no-bike")
  damaged_data("UPDATE Misc SET Value = '-1' WHERE Key LIKE 'User.Init%'")
  set(args ${args} --ai-player)
  set(expected "the race did not get going in 60 s: no bike for the player")
elseif(CASE STREQUAL "no-data")
  damaged_data("")
  set(expected "the game did not start: its game data \"en-US/GameData\" is not among the resources")
elseif(CASE STREQUAL "no-disk")
  # The data folder cannot be made: what a full or read-only disk does to the start.
  file(WRITE ${WORK}/file "")
  set(args --headless --data-dir ${WORK}/file/data)
  set(expected "could not be copied into the data folder ${WORK}/file/data")
elseif(CASE STREQUAL "no-track")
  damaged_assets(Scenes/City_Night.scene.json "[]")
  set(args ${args} --ai-player)
  set(expected "the race did not get going in 60 s.*the track scene has no race manager")
elseif(CASE STREQUAL "no-level-board")
  damaged_assets(UI/Board/LevelChooseBoard "")
  set(args ${args} --story)
  set(expected "the game is stuck: it logged \"No UI resource UI/Board/LevelChooseBoard/LevelChooseBoard")
elseif(CASE STREQUAL "no-result-screen")
  damaged_assets(UI/Board/GameOverBoard "")
  set(args ${args} --story)
  set(expected "waited 60 s after the race for the result screen.*UI/Board/GameOverBoard")
elseif(CASE STREQUAL "no-stamina")
  # Zero stamina is a player's legal state; an unattended story run cannot wait for it.
  damaged_data("UPDATE Misc SET Value = '0' WHERE Key = 'Stamina.InitValue'")
  set(args ${args} --story)
  set(expected "story: no stamina left: the next point comes in [0-9]+ s")
elseif(CASE STREQUAL "endless-input")
  set(args ${args} --input /dev/zero)
  set(expected "can't play the input script '/dev/zero'")
  set(also "/dev/zero is larger than the 16 MiB such a file may have")
else()
  message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${VANTOR} ${args}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
set(text "${out}\n${err}")
string(REGEX MATCH "vantor: ran ([0-9]+) frames" _ "${out}")
set(frames "${CMAKE_MATCH_1}")
if(NOT rc EQUAL 1 OR NOT err MATCHES "vantor: [^\n]*${expected}" OR (also AND NOT text MATCHES "${also}"))
  message(FATAL_ERROR "${CASE}: expected exit code 1 and \"${expected}\", got ${rc}:\n${text}")
endif()
# Well before the 36,000-frame limit (the longest waits are a race and a minute of game time).
if(frames AND frames GREATER 20000)
  message(FATAL_ERROR "${CASE}: ended only after ${frames} frames:\n${text}")
endif()
string(REGEX MATCH "vantor: [^\n]*${expected}[^\n]*" line "${err}")
message(STATUS "${CASE}: ${line} (${frames} frames)")
