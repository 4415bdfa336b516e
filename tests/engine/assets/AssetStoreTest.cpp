// Tests of the asset store: atlas regions, folder loading with progress, fonts, sounds, bad files.
#include "engine/assets/AssetStore.hpp"

#include "engine/assets/TextureAtlas.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Printers.hpp"
#include "engine/platform/TaskQueue.hpp"
#include "engine/render/SoftwareCanvas.hpp"
#include "engine/render/Texture.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/FontRegistry.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace glimmet::engine;
namespace fs = std::filesystem;

namespace {

// Tests the atlas reader on XML held in memory, then the asset store on real files written below a
// temporary folder. A store is used in a fixed order: enqueue files or folders, optionally decode
// ahead, call loadQueue, then call loadStep until it returns true, after which assets are looked
// up by name. Pictures need the canvas's renderer and sounds an open audio device; tests leave
// these out on purpose or skip what they cannot check. Log lines are gathered in the fixture so
// that refused files can be checked too.
const char* const kAtlasXml = R"(<TextureAtlas imagePath="letters.png">
  <SubTexture name="library-letters/0002" x="8" y="0" width="8" height="8"/>
  <SubTexture name="library-letters/0001" x="0" y="0" width="6" height="7" frameX="-1" frameY="-1" frameWidth="8" frameHeight="8"/>
  <SubTexture name="library-letters/0010" x="12" y="12" width="8" height="8"/>
  <SubTexture name="no-size" x="0" y="0"/>
  <SubTexture name="bad-number" x="zero" y="0" width="4" height="4"/>
</TextureAtlas>)";

// Creates the folders on the way, so callers may name nested paths at once. Binary mode keeps the
// bytes as given, which the WAV data needs, and the unnamed stream closes at the end of its
// statement, so the file is complete on return.
void write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The first eight columns get one colour and the rest another, so a picture of size 8 is plain.
// The assertion leaves this helper alone when it fails; the calling test records the failure and
// runs on.
void writePng(const glimmet::engine::testing::SoftwareCanvas& canvas, const fs::path& file, int size)
{
    fs::create_directories(file.parent_path());
    const SurfacePtr picture = canvas.picture(size, size, [](int x, int) { return x < 8 ? 0xFF0000FFu : 0x0000FFFFu; });
    ASSERT_EQ(IMG_SavePNG(picture.get(), file.c_str()), 0) << IMG_GetError();
}

// A 16-bit mono PCM WAV, short unless told otherwise: silence, or a rising tone that wraps around.
void writeWav(const fs::path& file, std::uint32_t samples = 64, bool tone = false)
{
    const std::uint32_t rate = 22050, dataSize = samples * 2;
    std::string wav = "RIFF";
    // Writes the low byte first whatever the machine's own order, as WAV requires.
    const auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) wav.push_back(char((v >> (8 * i)) & 0xFF)); };
    const auto put16 = [&](std::uint16_t v) { wav.push_back(char(v & 0xFF)); wav.push_back(char(v >> 8)); };
    // The RIFF size leaves out its own first 8 bytes: with 64 samples the data takes 128 bytes,
    // this field says 164 and the file is 172 bytes long.
    put32(36 + dataSize);
    wav += "WAVEfmt ";
    // The format block is 16 bytes long: PCM, one channel, the rate, bytes per second, bytes per
    // sample frame and bits per sample. A change of channels or sample width must be carried
    // through the last three and the data size.
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    wav += "data";
    put32(dataSize);
    // The tone climbs by 997 a sample and wraps first at sample 66, where 65802 becomes 266.
    // Neighbouring samples thus differ, and a lost or shifted one shows in a comparison.
    for (std::uint32_t i = 0; i < samples; ++i)
        put16(tone ? static_cast<std::uint16_t>(i * 997u) : 0);
    write(file, wav);
}

// Gives each test a folder of its own, a canvas with a renderer and a list for log lines. Nothing
// is written until a test asks for it, so a test may use the ready-made layout or build another.
class AssetStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name keeps tests that run side by side out of each other's files.
        m_root = fs::temp_directory_path() / ("glimmet-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, since leftover files would change the
        // queue counts.
        fs::remove_all(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }

    // The game's layout: config beside folders of textures (with an atlas), fonts and sounds.
    void makeAssets()
    {
        // The layout holds ten files that can be queued: this one, three under fonts, four under
        // textures and two under sfx. The hidden file is not counted. Adding a file here changes
        // the step counts and progress values expected below.
        write(m_root / "config.xml", "<config><settings/></config>");
        writePng(m_canvas, m_root / "textures/letters.png", 16);
        write(m_root / "textures/letters.xml", kAtlasXml);
        write(m_root / "textures/broken.xml", "<TextureAtlas><SubTexture");
        write(m_root / "textures/readme.txt", "not an asset");
        write(m_root / "textures/.DS_Store", "hidden");
        write(m_root / "fonts/tiny.fnt", "info face=\"Tiny Sans\" size=8\ncommon lineHeight=8\npage id=0 file=\"tiny_0.png\"\n"
                                         "char id=65 x=0 y=0 width=4 height=4 xadvance=5 page=0\n");
        writePng(m_canvas, m_root / "fonts/tiny_0.png", 8);
        // Its page path climbs out of the asset folder, which the store must refuse while it still
        // loads the font.
        write(m_root / "fonts/deep/escape.fnt", "common lineHeight=8\npage id=0 file=\"../../../outside.png\"\n");
        // Written in reverse order of name, so a sorted listing cannot come from the order of
        // writing.
        writeWav(m_root / "sfx/b-click.wav");
        writeWav(m_root / "sfx/a-pop.wav");
    }

    std::vector<std::string> m_log;
    glimmet::engine::testing::SoftwareCanvas m_canvas{16, 16};
    fs::path m_root;
};

} // namespace

TEST(TextureAtlasTest, ReadsRegionsAndFramesAndLeavesOutBrokenOnes)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(kAtlasXml));
    std::string error;
    const auto atlas = TextureAtlas::parse(document, &error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->imagePath(), "letters.png");
    // Of the five entries, one has no size and one has a word for its x. Each of the two costs a
    // warning, and the other three are kept in the order of the document.
    ASSERT_EQ(atlas->regions().size(), 3u);
    EXPECT_EQ(atlas->warnings().size(), 2u);
    const auto& trimmed = atlas->regions()[1];
    EXPECT_EQ(trimmed.name, "library-letters/0001");
    EXPECT_EQ(trimmed.region, (Rectangle{0, 0, 6, 7}));
    ASSERT_TRUE(trimmed.frame);
    // The frame places the 6 by 7 region one pixel in from the top left of an 8 by 8 original: 1 +
    // 6 + 1 across and 1 + 7 down.
    EXPECT_EQ(*trimmed.frame, (Rectangle{-1, -1, 8, 8}));
    EXPECT_FALSE(atlas->regions()[0].frame);

    pugi::xml_document other;
    // Well-formed XML with another root element is still no atlas: the result is empty and the
    // error says why.
    other.load_string("<config/>");
    EXPECT_FALSE(TextureAtlas::parse(other, &error));
    EXPECT_FALSE(error.empty());
}

TEST(TextureAtlasTest, ReadsPivotsAndNamesWhatItDoesNotKnowOnce)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<TextureAtlas imagePath="sheet.png" width="64" height="64" smartupdate="x">
    <SubTexture name="star" x="0" y="0" width="10" height="8" pivotX="5" pivotY="6.5" anchor="centre"/>
    <SubTexture name="moon" x="10" y="0" width="4" height="4" anchor="left"/>
    <Comment>made by hand</Comment>
</TextureAtlas>)"));
    const auto atlas = TextureAtlas::parse(document);
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->regions().size(), 2u);
    ASSERT_TRUE(atlas->regions()[0].pivot);
    EXPECT_EQ(*atlas->regions()[0].pivot, (Point{5, 6.5f}));
    EXPECT_FALSE(atlas->regions()[1].pivot);
    // All unknown names share one warning. The anchor attribute stands on two regions, so the
    // second search below would find it again if it were listed for each.
    ASSERT_EQ(atlas->warnings().size(), 1u);
    for (const char* name : {"TextureAtlas@smartupdate", "SubTexture@anchor", "<Comment>"}) {
        SCOPED_TRACE(name);
        const std::string& warning = atlas->warnings()[0];
        const auto first = warning.find(name);
        ASSERT_NE(first, std::string::npos) << warning;
        EXPECT_EQ(warning.find(name, first + 1), std::string::npos) << warning;
    }

    glimmet::engine::testing::SoftwareCanvas canvas(16, 16);
    // The result pairs names with textures in the order of the regions, so index 0 is the star and
    // 1 the moon.
    const auto textures = atlas->createTextures(canvas.solidTexture(64, 64, 0xFFFFFFFF));
    const Image star(textures[0].second);
    EXPECT_FLOAT_EQ(star.pivotX(), 5);
    EXPECT_FLOAT_EQ(star.pivotY(), 6.5f);
    Image moon(textures[1].second);
    EXPECT_FLOAT_EQ(moon.pivotX(), 0);
    // A movie clip's frames come through setTexture: each frame's pivot, where it has one.
    moon.setTexture(textures[0].second);
    EXPECT_FLOAT_EQ(moon.pivotY(), 6.5f);
    // This texture has no pivot of its own, so the image keeps the one set by the star and does
    // not fall back to 0.
    moon.setTexture(textures[1].second);
    EXPECT_FLOAT_EQ(moon.pivotY(), 6.5f);
}

TEST(TextureAtlasTest, ARegionTurnedInsideATurnedPictureIsLeftOutWithAReason)
{
    // The atlas's picture resolved to a region that was itself packed turned.
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(R"(<TextureAtlas imagePath="sheet.png">
    <SubTexture name="upright" x="0" y="0" width="4" height="4"/>
    <SubTexture name="turned" x="4" y="0" width="4" height="8" rotated="true"/>
</TextureAtlas>)"));
    const auto atlas = TextureAtlas::parse(document);
    ASSERT_TRUE(atlas);
    glimmet::engine::testing::SoftwareCanvas canvas(16, 16);
    // The last argument marks this part of the sheet as turned, which makes it the turned picture
    // the atlas is then cut from.
    const auto picture = canvas.solidTexture(32, 32, 0xFFFFFFFF)->subTexture({0, 0, 16, 8}, std::nullopt, true);
    std::vector<std::string> warnings;
    const auto textures = atlas->createTextures(picture, &warnings);
    // Leaving one region out must not cost the others: the upright one is still made, and the
    // reason for the gap comes back through the warnings.
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_EQ(textures[0].first, "upright");
    EXPECT_TRUE(textures[0].second->rotated()) << "a part of a turned picture is turned with it";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"turned\" left out"), std::string::npos) << warnings[0];
}

// The same files, read at each step on the main thread or decoded ahead on a worker: the same
// content and the same progress reports, in the same steps unless the store is unpaced.
TEST_F(AssetStoreTest, LoadsFoldersAFewFilesPerStepWithProgress)
{
    makeAssets();
    SDL_Init(SDL_INIT_AUDIO);
    // A machine without a usable device still runs the whole test; the checks on sounds are then
    // passed over.
    const bool audio = Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 512) == 0;
    const struct {
        const char* name;
        bool ahead;
        bool paced;
        int steps;
    } ways[] = {
        {"read at each step", false, true, 5},
        {"decoded ahead, paced", true, true, 5},
        {"decoded ahead, unpaced", true, false, 1},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        m_log.clear();
        {
            // The store lives in a block of its own so that the check after the block can see what
            // its destruction takes along.
            AssetStore store(m_canvas.renderer.get());
            store.setLog([this](LogLevel, const std::string& line) { m_log.push_back(line); });
            store.setFilesPerStep(2);
            store.setPaced(way.paced);
            store.enqueue((m_root / "config.xml").string());
            for (const char* folder : {"fonts", "textures", "sfx", "missing"})
                store.enqueue((m_root / folder).string());
            // One config file, three fonts files, four textures and two sounds. The folder that
            // does not exist adds nothing and is logged instead.
            EXPECT_EQ(store.numQueued(), 10) << "hidden files stay out of the queue";

            std::vector<double> reports;
            int completions = 0;
            int decoded = 0;
            if (way.ahead)
                store.decodeAhead([&] { ++decoded; });
            store.loadQueue([&](double p) { reports.push_back(p); }, [&] {
                ++completions;
                EXPECT_EQ(reports.back(), 1.0) << "completion follows the report of 1";
            });
            if (way.ahead) {
                EXPECT_FALSE(store.loadStep()) << "nothing is handed over before the worker's results are in";
                EXPECT_TRUE(reports.empty());
                // Once the queue is idle, the worker's results have come in and the decoded
                // callback has run, so the next step can hand files over.
                TaskQueue::main().waitIdle();
                EXPECT_EQ(decoded, 1);
                // Between decoding and loading, a document can be read early through decodedXml
                // alone. After loading, the roles are swapped: getXml finds it and decodedXml no
                // longer does.
                ASSERT_TRUE(store.decodedXml("config"));
                EXPECT_EQ(store.getXml("config"), nullptr) << "decoded is not loaded yet";
            }
            // Counting starts at 1 because the call that returns true ends the loop without being
            // counted: four false returns and one true make five.
            int steps = 1;
            while (!store.loadStep())
                ++steps;
            EXPECT_EQ(steps, way.steps);
            EXPECT_EQ(completions, 1);
            EXPECT_EQ(reports, (std::vector<double>{0.2, 0.4, 0.6, 0.8, 1.0}));
            EXPECT_FALSE(store.isLoading());
            EXPECT_TRUE(store.loadStep()) << "stepping an idle store is harmless";
            EXPECT_EQ(store.decodedXml("config"), nullptr) << "what was decoded ahead is handed over once";

            ASSERT_TRUE(store.getXml("config"));
            EXPECT_STREQ(store.getXml("config")->document_element().name(), "config");
            EXPECT_EQ(store.getXml("letters"), nullptr) << "an atlas is not kept as a plain document";

            EXPECT_TRUE(store.getTexture("letters"));
            // The names come back sorted, although the atlas lists 0002 before 0001. The frames of
            // a movie clip rely on this order, so frames[0] below is the trimmed region.
            EXPECT_EQ(store.getTextureNames("library-letters/"),
                      (std::vector<std::string>{"library-letters/0001", "library-letters/0002", "library-letters/0010"}));
            const auto frames = store.getTextures("library-letters/");
            ASSERT_EQ(frames.size(), 3u);
            EXPECT_FLOAT_EQ(frames[0]->width(), 8) << "a trimmed region keeps its original size";
            EXPECT_EQ(frames[1]->region(), (Rectangle{8, 0, 8, 8}));
            // The region starts at 12 and asks for 8 more, which would reach 20 in a picture 16
            // wide, so 4 by 4 is left.
            EXPECT_EQ(frames[2]->region(), (Rectangle{12, 12, 4, 4})) << "a region past the picture is cut short";
            // Regions are views into the atlas picture and share its SDL texture instead of
            // holding copies.
            EXPECT_EQ(frames[1]->sdlTexture(), store.getTexture("letters")->sdlTexture());

            const auto font = store.getFont("Tiny Sans");
            ASSERT_TRUE(font);
            // One font answers both to its face name and to its file name without the ending, and
            // the registry hands out the same object.
            EXPECT_EQ(store.getFont("tiny"), font);
            EXPECT_EQ(FontRegistry::getFont("Tiny Sans"), font);
            ASSERT_TRUE(font->getChar('A'));
            EXPECT_TRUE(font->getChar('A')->texture);
            EXPECT_TRUE(store.getFont("escape")) << "a font whose page is refused still loads, without pictures";

            if (audio) {
                EXPECT_EQ(store.soundNames(), (std::vector<std::string>{"a-pop", "b-click"}));
                EXPECT_TRUE(store.getSound("b-click"));
            }
            EXPECT_EQ(store.getSound("nothing"), nullptr);

            // Matches part of a line, so the checks below depend on the file or region named and,
            // apart from the last, not on the wording around it.
            const auto logged = [this](const std::string& part) {
                return std::any_of(m_log.begin(), m_log.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
            };
            EXPECT_TRUE(logged("broken.xml"));
            EXPECT_TRUE(logged("readme.txt"));
            EXPECT_TRUE(logged("missing"));
            EXPECT_TRUE(logged("no-size"));
            EXPECT_TRUE(logged("library-letters/0010"));
            EXPECT_TRUE(logged("Refused picture \"../../../outside.png\""));
        }
        EXPECT_EQ(FontRegistry::getFont("Tiny Sans"), nullptr) << "the store takes its fonts with it";
    }
    if (audio)
        Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A store that goes before its worker's results come in leaves them unread.
TEST_F(AssetStoreTest, AStoreGoneBeforeItsDecodedFilesArriveIgnoresThem)
{
    makeAssets();
    // Declared outside the store's block because the callback refers to it and must find it alive
    // however late the worker ends.
    int decoded = 0;
    {
        AssetStore store(m_canvas.renderer.get());
        store.setLog([](LogLevel, const std::string&) {});
        store.enqueue((m_root / "textures").string());
        store.decodeAhead([&] { ++decoded; });
    }
    // Waits for the work that outlived the store; its results must be dropped without touching the
    // store or calling back.
    TaskQueue::main().waitIdle();
    EXPECT_EQ(decoded, 0);
}

// Music stays in its file and plays on the music channel; a new track takes the channel and the old
// one is let go, while the effects beside it are decoded chunks on channels of their own.
TEST_F(AssetStoreTest, StreamedMusicPlaysOnTheMusicChannelBesideDecodedEffects)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioPlayer player([](std::string_view) {});
    if (!player.open())
        GTEST_SKIP() << "no audio driver here";
    // One second of sound, so the track is still there to be asked about while the test goes on;
    // the effect is far shorter.
    writeWav(m_root / "music/m-one.wav", 22050);
    writeWav(m_root / "music/m-two.wav", 22050);
    writeWav(m_root / "sfx/a-pop.wav");
    // Held by pointer so that it can be destroyed in mid-test while its music plays. It has no
    // renderer, as sounds need none.
    auto store = std::make_unique<AssetStore>();
    store->setLog([this](LogLevel, const std::string& line) { m_log.push_back(line); });
    // The choice between streamed and decoded is made for each enqueue call, so one store can hold
    // both kinds.
    store->enqueue((m_root / "music").string(), AssetStore::Sounds::Streamed);
    store->enqueue((m_root / "sfx").string());
    store->loadQueue({});
    while (!store->loadStep()) {
    }
    // Names follow the order of the queue, folder by folder, and are sorted within a folder. That
    // is why a-pop comes last here.
    ASSERT_EQ(store->soundNames(), (std::vector<std::string>{"m-one", "m-two", "a-pop"})) << ::testing::PrintToString(m_log);
    auto one = store->getSound("m-one");
    EXPECT_TRUE(one->streamed());
    EXPECT_FALSE(store->getSound("a-pop")->streamed());
    EXPECT_TRUE(store->getSound("a-pop")->chunk());

    // A weak pointer sees when the clip is released without keeping it alive itself.
    std::weak_ptr<SoundClip> watch = one;
    EXPECT_EQ(player.play(one, 0.5f, 0, 1000), AudioPlayer::MUSIC_CHANNEL);
    // A volume of -1 asks for the current value without changing it; 0.5 of the full 128 is 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    const int effect = player.play(store->getSound("a-pop"));
    EXPECT_GE(effect, 0);
    EXPECT_NE(effect, AudioPlayer::MUSIC_CHANNEL);
    EXPECT_TRUE(player.isPlaying(AudioPlayer::MUSIC_CHANNEL));
    // With the test's and the store's references gone, the player's own is the one left to hold
    // the track.
    one.reset();
    store.reset();
    EXPECT_FALSE(watch.expired()) << "playing music must stay alive";

    EXPECT_EQ(player.play(std::make_shared<SoundClip>(Mix_LoadMUS((m_root / "music/m-two.wav").c_str())), 1, 0, 1000),
              AudioPlayer::MUSIC_CHANNEL);
    EXPECT_TRUE(watch.expired()) << "the track it replaced is let go";
    player.stop(AudioPlayer::MUSIC_CHANNEL);
    EXPECT_FALSE(player.isPlaying(AudioPlayer::MUSIC_CHANNEL));
    player.close();
}

// An effect is converted to the device's format on loading (here from 22.05 kHz mono to the
// player's 44.1 kHz stereo) and keeps every converted sample, but not the room the conversion needed.
TEST_F(AssetStoreTest, DecodedEffectsKeepEverySampleAndNoMore)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioPlayer player([](std::string_view) {});
    if (!player.open())
        GTEST_SKIP() << "no audio driver here";
    writeWav(m_root / "sfx/tone.wav", 22050, true);
    {
        // The block ends the store and the comparison clip before the player closes the audio
        // device.
        AssetStore store;
        store.enqueue((m_root / "sfx").string());
        store.loadQueue({});
        while (!store.loadStep()) {
        }
        ASSERT_TRUE(store.getSound("tone"));
        const Mix_Chunk* kept = store.getSound("tone")->chunk();
        // The same file loaded directly by SDL_mixer passes through the same conversion and serves
        // as the reference.
        const SoundClip converted(Mix_LoadWAV((m_root / "sfx/tone.wav").c_str()));
        ASSERT_TRUE(kept && converted.chunk());
        // Equal lengths are asserted first, because the byte comparison below reads that many
        // bytes from both buffers.
        ASSERT_EQ(kept->alen, converted.chunk()->alen);
        // The file holds 44100 bytes of samples. Twice the rate and twice the channels make about
        // four times that in 16-bit output, so a clip left unconverted would fail here.
        EXPECT_GT(kept->alen, 22050u * 2);
        EXPECT_EQ(std::memcmp(kept->abuf, converted.chunk()->abuf, kept->alen), 0);
#if defined(__GLIBC__)
        // Within a page of its samples: the conversion's buffer is several times as large.
        EXPECT_LT(malloc_usable_size(kept->abuf), kept->alen + 4096u);
#endif
    }
    player.close();
}

TEST_F(AssetStoreTest, WithoutRendererOrAudioFilesAreReportedAndSkipped)
{
    makeAssets();
    // Made without a renderer, and no audio device is opened, so pictures and sounds cannot load
    // while documents and font metrics can.
    AssetStore store;
    store.setLog([this](LogLevel, const std::string& line) { m_log.push_back(line); });
    // Naming the root queues the files of all folders below it.
    store.enqueue(m_root.string());
    store.loadQueue({});
    // The loop must still end: a file that cannot be used counts as dealt with and does not hold
    // up the queue.
    while (!store.loadStep()) {
    }
    EXPECT_EQ(store.getTexture("letters"), nullptr);
    EXPECT_TRUE(store.getTextures("library-letters/").empty());
    EXPECT_TRUE(store.soundNames().empty());
    EXPECT_TRUE(store.getXml("config"));
    ASSERT_TRUE(store.getFont("tiny"));
    // The character's metrics are there even though its page picture could not be made.
    EXPECT_TRUE(store.getFont("tiny")->getChar('A'));
    EXPECT_TRUE(std::any_of(m_log.begin(), m_log.end(),
                            [](const std::string& line) { return line.find("audio device is not open") != std::string::npos; }));
}

TEST_F(AssetStoreTest, ATakenDocumentIsHandedOverOnce)
{
    AssetStore store;
    auto document = std::make_shared<pugi::xml_document>();
    document->append_child("config");
    store.addXml("config", document);
    // The same pointer comes back, so the document is handed over and not copied. The store
    // forgets it, and a second take gets null just as an unknown name does.
    EXPECT_EQ(store.takeXml("config"), document);
    EXPECT_EQ(store.getXml("config"), nullptr);
    EXPECT_EQ(store.takeXml("config"), nullptr);
    EXPECT_EQ(store.takeXml("missing"), nullptr);
}

TEST_F(AssetStoreTest, AnEmptyQueueCompletesOnTheFirstStep)
{
    AssetStore store;
    int completions = 0;
    // Starts at a value no progress report can have, so the check for 1 proves that a report came.
    double last = -1;
    store.loadQueue([&](double p) { last = p; }, [&] { ++completions; });
    // Starting the queue neither reports nor completes by itself; even with nothing to load, that
    // waits for the first step.
    EXPECT_DOUBLE_EQ(store.progress(), 0.0);
    EXPECT_TRUE(store.loadStep());
    EXPECT_EQ(completions, 1);
    EXPECT_DOUBLE_EQ(last, 1.0);
    EXPECT_DOUBLE_EQ(store.progress(), 1.0);
}

TEST_F(AssetStoreTest, SizesOfOneFaceOnTheAtlasFindEachOther)
{
    writePng(m_canvas, m_root / "textures/letters.png", 16);
    // Loaded out of size order; the page names the atlas picture of another folder.
    for (const char* size : {"20", "10", "15"})
        write(m_root / "fonts" / (std::string("twin-") + size + ".fnt"),
              std::string("info face=\"Twin\" size=") + size + "\ncommon lineHeight=" + size +
                  "\npage id=0 file=\"letters.png\"\nchar id=65 x=0 y=0 width=4 height=4 xadvance=5 page=0\n");
    AssetStore store(m_canvas.renderer.get());
    store.setLog([this](LogLevel, const std::string& line) { m_log.push_back(line); });
    // The fonts are queued before the folder that holds their page picture, so a page must be
    // found even when its picture is loaded later.
    for (const char* folder : {"fonts", "textures"})
        store.enqueue((m_root / folder).string());
    store.loadQueue({});
    while (!store.loadStep()) {
    }
    // The message is evaluated only on failure, when the log has a first line; on an empty log the
    // call to front would be invalid.
    EXPECT_TRUE(m_log.empty()) << m_log.front();
    const auto twin = store.getFont("Twin");
    ASSERT_TRUE(twin);
    EXPECT_FLOAT_EQ(twin->size(), 20) << "the face's name means its largest size";
    EXPECT_EQ(twin->getChar('A')->texture->sdlTexture(), store.getTexture("letters")->sdlTexture());
    const struct {
        float pixels;
        const char* expected;
    } cases[] = {{4, "twin-10"}, {10, "twin-10"}, {10.5f, "twin-15"}, {16, "twin-20"}, {60, "twin-20"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixels);
        // Starting from the smallest or the largest must give the same answer, so each size has to
        // know all of its siblings whatever the loading order.
        for (const char* from : {"twin-10", "twin-20"})
            EXPECT_EQ(store.getFont(from)->sizeFor(c.pixels), store.getFont(c.expected));
    }
}

TEST_F(AssetStoreTest, PicturesNamedByAFileComeFromItsOwnFolder)
{
    // A 1x and a 2x set with the same file names; the 2x font is a BMFont XML saved as .xml,
    // with a field this reader does not know.
    const struct {
        const char* folder;
        int size;
        const char* fontFile;
        std::string font;
    } sets[] = {
        {"1x", 8, "desyrel.fnt",
         "info face=\"Desyrel\" size=8\ncommon lineHeight=8 base=7\npage id=0 file=\"desyrel.png\"\n"
         "char id=65 x=0 y=0 width=4 height=4 xadvance=5 page=0\n"},
        {"2x", 16, "desyrel.xml",
         "<?xml version=\"1.0\"?>\n<font>\n  <info face=\"Desyrel\" size=\"16\"/>\n"
         "  <common lineHeight=\"16\" base=\"14\" scaleW=\"16\" scaleH=\"16\" pages=\"1\" packed=\"0\"/>\n"
         "  <pages><page id=\"0\" file=\"desyrel.png\"/></pages>\n"
         "  <chars count=\"1\"><char id=\"65\" x=\"0\" y=\"0\" width=\"8\" height=\"8\" xadvance=\"9\" page=\"0\" glow=\"1\"/></chars>\n"
         "  <kernings count=\"0\"/>\n</font>\n"},
    };
    for (const auto& set : sets) {
        const fs::path folder = m_root / set.folder;
        // The picture is as wide as the set's size, 8 or 16, so the atlas width later tells which
        // folder a texture came from.
        writePng(m_canvas, folder / "desyrel.png", set.size);
        writePng(m_canvas, folder / "sheet.png", set.size);
        write(folder / set.fontFile, set.font);
        write(folder / "sheet.xml", "<TextureAtlas imagePath=\"sheet.png\"><SubTexture name=\"button\" x=\"0\" y=\"0\" "
                                    "width=\"4\" height=\"4\"/></TextureAtlas>");
    }
    AssetStore store(m_canvas.renderer.get());
    store.setLog([this](LogLevel, const std::string& line) { m_log.push_back(line); });
    store.enqueue(m_root.string());
    store.loadQueue({});
    while (!store.loadStep()) {
    }

    const auto face = FontRegistry::getFont("Desyrel");
    ASSERT_TRUE(face) << "a font saved as .xml reaches the font registry";
    // The face's name stands for the larger of its two sizes, and the smaller is reached from it
    // through sizeFor below.
    EXPECT_FLOAT_EQ(face->size(), 16);
    EXPECT_EQ(store.getXml("desyrel"), nullptr) << "a font is not kept as a plain document";
    for (const auto& set : sets) {
        SCOPED_TRACE(set.folder);
        const auto font = face->sizeFor(static_cast<float>(set.size));
        ASSERT_TRUE(font && font->getChar('A') && font->getChar('A')->texture);
        EXPECT_FLOAT_EQ(font->size(), static_cast<float>(set.size)) << "both sizes of the face survive the shared name";
        EXPECT_EQ(font->getChar('A')->texture->atlasWidth(), set.size) << "the page beside the font";
    }
    EXPECT_EQ(store.getTexture("button")->atlasWidth(), 16) << "the later sheet's region keeps the name";

    // Counts matching lines instead of just finding one, so a message that is repeated fails the
    // test.
    const auto lines = [this](const std::string& part) {
        return std::count_if(m_log.begin(), m_log.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    EXPECT_EQ(lines("Font \"desyrel\" from " + (m_root / "2x").string()), 1);
    for (const char* replaced : {"\"desyrel\"", "\"sheet\"", "\"button\""}) {
        SCOPED_TRACE(replaced);
        // The two counts belong together: one line about this name in total, and that one naming
        // the 2x folder. The first set thus loads without a message and the second reports the
        // clash.
        EXPECT_EQ(lines(std::string("Texture ") + replaced), 1);
        EXPECT_EQ(lines(std::string("Texture ") + replaced + " from " + (m_root / "2x").string()), 1);
    }
    // The field this reader does not know is reported once and does not stop the font from
    // loading.
    EXPECT_EQ(lines("char@glow"), 1);
}
