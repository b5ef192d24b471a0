// The main window's sound player: every window plays its sounds from the
// program folder's `sounds` folder through here, one sound at a time.
#pragma once

#include <QString>

namespace qv {

// Stops the sound that plays and starts the file `fileName` of the sounds
// folder. Returns at once while the sound plays on; a missing file plays
// nothing and reports nothing.
void PlaySoundFile(const QString& fileName);

// Closes the player: a sound that still plays stops.
void CloseSoundPlayer();

} // namespace qv
