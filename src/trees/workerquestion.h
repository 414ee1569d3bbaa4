#pragma once
// A question to the file system that a command must have answered before it goes on
// (is the file there, is the destination a folder): asked on a worker while the window
// goes on handling its events, so that a share whose server has gone never holds it.
#include "engine/job.h"

#include <functional>

inline bool askedOnWorker(const std::function<bool()> &question)
{
    return runAsJob([&question](std::stop_token) { return question(); });
}
