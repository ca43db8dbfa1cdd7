// Creating the folders a file path runs through.
#pragma once

namespace platform {

// Creates, from the left, the folder named by the text before each '\' or '/' of `path`.
// Failures are ignored: the folder may exist already, or be only the drive.
void CreateFoldersOnPath(const char* path);

}  // namespace platform
