#include "Platform/Audio/AudioKit.h"

namespace {

// Our texts, one per result code.
const char* const kErrorTexts[FMOD_RESULT_COUNT] = {
    "No errors.",                                                                   // 0
    "The object is locked by another call.",                                        // 1
    "The call is not allowed on this object.",                                      // 2
    "The audio device cannot use this mode.",                                       // 3
    "The audio device is in use by another program.",                               // 4
    "The audio device is not open.",                                                // 5
    "The record device is in use.",                                                 // 6
    "The record device is not open.",                                               // 7
    "No free channel: every voice is in use and none may be taken.",                // 8
    "The channel was taken by a sound of higher priority.",                         // 9
    "The operation could not be performed by the audio component.",                 // 10
    "The units cannot be connected that way.",                                      // 11
    "The unit cannot take this number of channels.",                                // 12
    "The unit was not found.",                                                      // 13
    "The unit is running and cannot be changed now.",                               // 14
    "The unit has too many inputs.",                                                // 15
    "The file has an error the decoder cannot handle.",                             // 16
    "The file is damaged or of an unexpected layout.",                              // 17
    "The file cannot be read from the start.",                                      // 18
    "The file ended unexpectedly in the header.",                                   // 19
    "The file cannot seek to the requested place.",                                 // 20
    "The disk is not ready.",                                                       // 21
    "The end of the file was reached while reading.",                               // 22
    "The file was not found.",                                                      // 23
    "The file cannot be opened.",                                                   // 24
    "The data is of a format the kit does not know or cannot decode.",              // 25
    "The request to the web server was refused.",                                   // 26
    "The web server needs a login.",                                                // 27
    "The web server address cannot be reached.",                                    // 28
    "The web server is not there.",                                                 // 29
    "The web server answered with an error.",                                       // 30
    "The web request ran out of time.",                                             // 31
    "The sound or unit is not initialised.",                                        // 32
    "The kit failed to start up.",                                                  // 33
    "The kit is already started; this must be called before initialisation.",       // 34
    "An internal error of the kit.",                                                // 35
    "The handle is invalid: the object was stopped, finished or released.",         // 36
    "A parameter is out of range or null.",                                         // 37
    "The call cannot be made in this state.",                                       // 38
    "The speaker is not in the current speaker mode.",                              // 39
    "The sound is still in use and cannot be released.",                            // 40
    "The call is missing a needed setting.",                                        // 41
    "The requested item was not found.",                                            // 42
    "Not enough memory.",                                                           // 43
    "Not enough memory on the audio device.",                                       // 44
    "Not enough memory for the sample data.",                                       // 45
    "The call needs a 3D sound.",                                                   // 46
    "The call needs a software sound.",                                             // 47
    "The network connection failed.",                                               // 48
    "The network connection was refused.",                                          // 49
    "The network socket failed.",                                                   // 50
    "The network link went down.",                                                  // 51
    "The network answer did not come in time.",                                     // 52
    "The network did not answer.",                                                  // 53
    "The data is not ready yet.",                                                   // 54
    "The output is in use by another program.",                                     // 55
    "The output could not be started.",                                             // 56
    "The output does not support this format.",                                     // 57
    "The output's buffers could not be made.",                                      // 58
    "The output could not make its sample buffer.",                                 // 59
    "The output's driver call failed.",                                             // 60
    "The output does not support this encoding.",                                   // 61
    "The output does not support this format at this rate.",                        // 62
    "The output failed to start.",                                                  // 63
    "The output has no software mixing.",                                           // 64
    "The output's block size is not supported.",                                    // 65
    "The output could not open its file.",                                          // 66
    "The plugin failed.",                                                           // 67
    "The plugin is missing.",                                                       // 68
    "The plugin's resource is missing.",                                            // 69
    "The plugin is of another version.",                                            // 70
    "The recording failed.",                                                        // 71
    "The reverb instance does not exist.",                                          // 72
    "The sub-channel is not available.",                                            // 73
    "The sound is a sub-sound and cannot be used so.",                              // 74
    "The sound has no sub-sound at that index.",                                    // 75
    "The sub-sound is already in use.",                                             // 76
    "The tag was not found.",                                                       // 77
    "Too many channels were requested.",                                            // 78
    "The event has been released.",                                                 // 79
    "The sound is still being opened.",                                             // 80
    "The sub-sounds are not set up.",                                               // 81
    "The sound is being read and cannot be freed now.",                             // 82
    "The sound is too big for this mode.",                                          // 83
    "The object was made by another system.",                                       // 84
    "The kit is not initialised; call init first.",                                 // 85
    "A call timed out.",                                                            // 86
    "The operation is not supported.",                                              // 87
    "System::update was not called often enough.",                                  // 88
    "The data is of an unsupported version.",                                       // 89
    "The event failed.",                                                            // 90
    "The event data is missing.",                                                   // 91
    "The event was not found.",                                                     // 92
    "The event is already loaded.",                                                 // 93
    "The music system failed.",                                                     // 94
    "The music data is missing.",                                                   // 95
};

}  // namespace

const char* FMOD_ErrorString(int result) {
    if (result < 0 || result >= FMOD_RESULT_COUNT)
        return "Unknown error.";
    return kErrorTexts[result];
}
