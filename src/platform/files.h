// Platform layer, in bytes only: the one header for the layers above, which gathers what
// they use of it. Every failure is a UserError that names the path and the system's reason.
//   reasons.h            the system's reason for a failure, in German for the common ones
//   read_file.h          reading an input file whole
//   atomic_file.h        writing an output file in full or not at all; removing, probing
//   own_temporaries.h    the temporary files beside a target, and their clean-up
//   program_directory.h  the folder of the running program
//   definition_setting.h the machine's setting that names the definition file (Windows)
// Below them, for the layer's own files: file_handle.h (an owned descriptor) and
// system_calls.h (the raw calls, for Windows and POSIX); directory_lock.h stands apart.
#pragma once

#include "platform/atomic_file.h"
#include "platform/definition_setting.h"
#include "platform/own_temporaries.h"
#include "platform/program_directory.h"
#include "platform/read_file.h"
#include "platform/reasons.h"
