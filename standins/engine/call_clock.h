#pragma once

namespace engine {

// The times of this process's calls to the library, on the performance counter. They let a benchmark time the library
// at the boundary of the RPC client, where a bare client would be timed, and leave out the scripts that make the calls.
// [any thread]

// Around the client stub of every call.
void NoteCallStart();
void NoteCallEnd();
// When a text from the library arrives at the message window.
void NoteText();

// From the start of the latest call to its return, in microseconds.
double LastCallMicroseconds();
// From the start of the latest call to the arrival of the text that followed it, in microseconds; 0 when none has.
double LastTextMicroseconds();

}  // namespace engine
