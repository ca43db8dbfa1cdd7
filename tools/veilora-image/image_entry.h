// The entry point the image's executable calls in the library it loads (by default
// veilora-image-host.dll, or the one `--host FILE` names): the program's arguments, without
// `--host FILE`, and the program's exit status back. A test library hosted in the image exports
// it too.
#pragma once

extern "C" __declspec(dllexport) int VeiloraImageMain(int argc, char** argv);
