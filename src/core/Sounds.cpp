/*
 * Resolves sound names below the program folder's sounds directory for the platform player.
 */
#include "core/Sounds.h"

#include "core/Paths.h"
#include "platform/SoundPlayer.h"

namespace qv {

void PlaySoundFile(const QString& fileName)
{
    PlaySound(ProgramPath(QStringLiteral("sounds/") + fileName));
}

void CloseSoundPlayer() { StopSound(); }

} // namespace qv
