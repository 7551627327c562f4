# Arrows point down: a file includes only its own folder and folders of a lower rank.
# The game's few upward calls are made from .cpp files, and never reach app/ or services/.

cmake_minimum_required(VERSION 3.25)

set(rank 0)
foreach(level "base" "engine" "widgets;tween" "device" "core" "net" "resources;data" "ui" "ads"
        "login;city;race;features;guide" "services" "app")
    foreach(folder IN LISTS level)
        set(rank_${folder} ${rank})
    endforeach()
    math(EXPR rank "${rank} + 1")
endforeach()

set(open_to_services "^(base/|services/|prelude|net/(bean|byte_array|message)\\.h|net/messages/|data/money|data/tables/)")

file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/platform/* ${ROOT}/src/* ${ROOT}/services/*)
list(FILTER files INCLUDE REGEX "\\.(h|cpp)$")
foreach(file IN LISTS files)
    string(REGEX REPLACE "^(platform/|src/)?([a-z]+).*" "\\2" from ${file})
    file(STRINGS ${ROOT}/${file} includes REGEX "^#include \"[a-z]+/")
    foreach(line IN LISTS includes)
        string(REGEX MATCH "\"(([a-z]+)/[^\"]*)\"" _ "${line}")
        set(header ${CMAKE_MATCH_1})
        set(to ${CMAKE_MATCH_2})
        if(from STREQUAL "services")
            if(header MATCHES "${open_to_services}")
                continue()
            endif()
        elseif(NOT rank_${to} GREATER rank_${from})
            continue()
        elseif(file MATCHES "^src/.*\\.cpp$" AND rank_${to} LESS rank_services)
            continue()
        endif()
        message(SEND_ERROR "${file} may not include ${header}")
    endforeach()
endforeach()
