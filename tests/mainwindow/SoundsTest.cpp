/*
 * Checks the order of play and stop through a recording sink, then the installed sound files, then
 * the real player with the sink taken away. PlaySoundFile() takes a name within the sounds folder,
 * while PlaySound() takes a full path.
 */
#include "core/Paths.h"
#include "core/Sounds.h"
#include "platform/SoundPlayer.h"
#include "support/Fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

using namespace qv;
using qv::test::QvTest;

namespace {

class SoundsTest : public QvTest {
protected:
    // Playing sounds needs no tables, so the databases stay closed.
    bool openDatabasesAtSetUp() const override { return false; }
};

TEST_F(SoundsTest, ANewSoundStopsThePreviousOne)
{
    PlaySoundFile("qv1.wav");
    EXPECT_EQ(sounds().playing(), path("sounds/qv1.wav"));
    PlaySoundFile("bell.wav");
    // The stop must come before the next play, so that two sounds never overlap.
    EXPECT_EQ(sounds().events(), QStringList({"play qv1.wav", "stop qv1.wav", "play bell.wav"}));
    CloseSoundPlayer();
    EXPECT_TRUE(sounds().playing().isEmpty());
    EXPECT_EQ(sounds().events().last(), "stop bell.wav");
}

TEST_F(SoundsTest, AMissingFileIsSilentAndStillStopsThePreviousSound)
{
    PlaySoundFile("tada.wav");
    PlaySoundFile("nothing-here.wav");
    EXPECT_EQ(sounds().playedNames(), QStringList({"tada.wav"}));
    // The missing file adds no play event, yet tada.wav has been stopped.
    EXPECT_TRUE(sounds().playing().isEmpty());

    // A folder of that name is no sound either.
    QDir().mkpath(path("sounds/folder.wav"));
    PlaySoundFile("folder.wav");
    EXPECT_EQ(sounds().playedNames(), QStringList({"tada.wav"}));
}

TEST_F(SoundsTest, TheProgramsOwnSoundsAreInstalled)
{
    for (const char* name : {"qv1.wav", "reminder.mp3", "sel.wav", "bell.wav", "tick.mp3", "tada.wav", "wcomplete.mp3"}) {
        QFile f(path(QStringLiteral("sounds/") + QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        // Twelve bytes reach both WAV marks: "RIFF" at 0 and "WAVE" at 8.
        const QByteArray head = f.read(12);
        if (QByteArray(name).endsWith(".wav")) {
            EXPECT_TRUE(head.startsWith("RIFF") && head.mid(8, 4) == "WAVE") << name;
        } else {
            // An ID3 tag or an MPEG frame header.
            const bool frame = head.size() > 1 && uchar(head[0]) == 0xFF && (uchar(head[1]) & 0xE0) == 0xE0;
            // A frame header starts with eleven set bits, so FF FB passes because FB & E0 is E0.
            EXPECT_TRUE(head.startsWith("ID3") || frame) << name;
        }
        EXPECT_GT(f.size(), 500) << name;
    }
}

TEST_F(SoundsTest, TheRealPlayerGoesOnWithoutASoundDevice)
{
    // Whatever the machine offers, playing and stopping return at once and
    // never fail.
    SetSoundSink(nullptr);
    QElapsedTimer timer;
    timer.start();
    PlaySound(path("sounds/sel.wav"));
    PlaySound(path("sounds/none.wav"));
    StopSound();
    processEvents();
    EXPECT_LT(timer.elapsed(), 3000);
    // The recording sink is put back before the fixture is torn down.
    SetSoundSink(&sounds());
}

} // namespace
