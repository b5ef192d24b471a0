// The sound seam: the program plays one sound at a time through here. The
// program uses QtMultimedia; a test installs a sink that records what would
// play, so no test makes a sound.
//
// A missing file, a file that cannot be played and a computer without an
// audio device all play nothing and report nothing: the caller goes on.
#pragma once

#include <QString>

namespace qv {

class SoundSink {
public:
    virtual ~SoundSink() = default;
    // Starts the file from its beginning (the previous sound was stopped).
    virtual void play(const QString& path) = 0;
    // Stops what is playing, if anything.
    virtual void stop() = 0;
};

// Installs a sink (tests); nullptr restores the real player.
void SetSoundSink(SoundSink* sink);
SoundSink* CurrentSoundSink();

// Stops the sound that plays and starts the file at `path` (an absolute
// path). Returns at once; the sound plays on. A path that is not a readable
// file stops the previous sound and plays nothing.
void PlaySound(const QString& path);
// Stops the sound that plays.
void StopSound();

} // namespace qv
