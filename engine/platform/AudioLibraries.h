#pragma once

namespace qv {

// Readies the audio libraries once, before the first device opens. On the desktop, OpenAL's probe of ALSA
// on a machine without a sound card fills the terminal with library messages although the game only
// needs to say once that sound is off: both are told to keep quiet, unless ALSOFT_LOGLEVEL asks for
// OpenAL's log. The browser's audio needs nothing.
void PrepareAudioLibraries();

}  // namespace qv
