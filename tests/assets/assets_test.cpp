// Checks the pictures, sounds and rules document that the build places beside the game.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kBuildDir = BRINEMARK_BUILD_DIR;

// A file that cannot be opened gives an empty array and no failure here, so callers that need
// content must check for it.
QByteArray readBytes(const std::filesystem::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ---- Pictures ---------------------------------------------------------------------------------

struct PictureCase {
    const char* name;
    int logicalWidth;
    int logicalHeight;
};

// The size each picture is shown at (or stretched to) on a 1x display, in logical pixels.
const PictureCase kPictures[] = {
    {"opening.jpg", 320, 208}, {"logo2.jpg", 100, 139}, {"logo3.jpg", 61, 84},   {"wheel2.jpg", 65, 65},
    {"sextant.jpg", 65, 65},   {"compass.jpg", 65, 65}, {"anchor.jpg", 65, 65},  {"cargo2.jpg", 65, 65},
    {"start.jpg", 220, 190},   {"board.jpg", 260, 168}, {"example.jpg", 150, 228},
};

// The rules pages leave this much room for their pictures.
struct RulesPictureRoom {
    const char* name;
    int maxWidth;
    int maxHeight;
};
// The limits follow from the layout at 15 twips to a pixel. For start.jpg the window leaves (12000
// - 8640) / 15 = 224 pixels to the right of the corner and (8520 - 4320) / 15 = 280 above the
// navigation buttons, so 220 by 270 fits.
const RulesPictureRoom kRulesPictureRooms[] = {
    {"start.jpg", 220, 270}, {"board.jpg", 260, 300}, {"example.jpg", 150, 270}};

// GoogleTest finds this function through the argument's namespace and uses it to show the
// parameter in messages. Without it the struct would be printed as raw bytes.
void PrintTo(const PictureCase& picture, std::ostream* out)
{
    *out << picture.name;
}

// 192 dots per inch, as dots per metre.
constexpr double kDoubleDensityDotsPerMeter = 192 / 0.0254;

class PictureTest : public testing::TestWithParam<PictureCase> {
protected:
    std::filesystem::path path() const { return kBuildDir / "Images" / GetParam().name; }
};

TEST_P(PictureTest, DecodesAtTwiceItsLogicalSizeWithDoubleDensity)
{
    ASSERT_TRUE(std::filesystem::exists(path())) << path();
    QImageReader reader(QString::fromStdString(path().string()));
    // The format is detected from the file itself, so a picture in another format under a .jpg
    // name is caught.
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    // Two stored pixels stand for each logical one: opening.jpg, listed as 320 by 208, must hold
    // 640 by 416.
    EXPECT_EQ(image.width(), 2 * GetParam().logicalWidth);
    EXPECT_EQ(image.height(), 2 * GetParam().logicalHeight);
    // Qt reports whole dots per metre, while 192 / 0.0254 is about 7559.06, so an exact comparison
    // could not succeed.
    EXPECT_NEAR(image.dotsPerMeterX(), kDoubleDensityDotsPerMeter, 1.0);
    EXPECT_NEAR(image.dotsPerMeterY(), kDoubleDensityDotsPerMeter, 1.0);
}

// Measures contrast as the standard deviation of the grey levels. A flat picture gives 0; one with
// half its pixels at 100 and half at 140 gives 20 and passes.
TEST_P(PictureTest, IsNotABlankField)
{
    const QImage image(QString::fromStdString(path().string()));
    ASSERT_FALSE(image.isNull());
    double sum = 0, sumOfSquares = 0;
    const int count = image.width() * image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double level = qGray(image.pixel(x, y));
            sum += level;
            sumOfSquares += level * level;
        }
    const double mean = sum / count;
    // Rounding can push the variance of a flat picture slightly below 0, and its square root would
    // then be NaN.
    const double spread = std::sqrt(std::max(0.0, sumOfSquares / count - mean * mean));
    EXPECT_GT(spread, 12.0) << "the picture is nearly one flat colour";
}

// Test names may hold only letters, digits and underscores, so "start.jpg" becomes "start_jpg".
INSTANTIATE_TEST_SUITE_P(Images, PictureTest, testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(QByteArray(info.param.name).replace('.', '_')); });

TEST(RulesPictures, FitTheRoomOnTheirPages)
{
    for (const RulesPictureRoom& room : kRulesPictureRooms) {
        const QImage image(QString::fromStdString((kBuildDir / "Images" / room.name).string()));
        ASSERT_FALSE(image.isNull()) << room.name;
        // Turns the density into stored pixels per logical pixel, with 96 dots per inch as 1. At
        // 7559 dots per metre the scale is a hair under 2, so 440 pixels come out just above 220;
        // rounding keeps that within the limit.
        const double scale = image.dotsPerMeterX() / (96 / 0.0254);
        EXPECT_LE(std::lround(image.width() / scale), room.maxWidth) << room.name;
        EXPECT_LE(std::lround(image.height() / scale), room.maxHeight) << room.name;
    }
}

// Each rules page's picture is drawn again with the words of every other language, at the
// English one's size, beside it.
TEST(RulesPictures, ComeInEveryLanguageAtTheEnglishSizeWithTheirOwnWords)
{
    for (const RulesPictureRoom& room : kRulesPictureRooms) {
        const QString english = QString::fromStdString((kBuildDir / "Images" / room.name).string());
        const QImage original(english);
        ASSERT_FALSE(original.isNull()) << room.name;
        for (const char* language : {"de", "fr", "es"}) {
            QString translated = english;
            // Builds the same name as pictureInLanguage() in the game: "start.jpg" becomes
            // "start.de.jpg". The last dot is used because the directories in the path may contain
            // dots too.
            translated.insert(translated.lastIndexOf('.'), QString(".") + language);
            SCOPED_TRACE(translated.toStdString());
            const QImage image(translated);
            ASSERT_FALSE(image.isNull());
            // The page takes the size of its picture from the file, so a translation of another
            // size would change the layout in that language.
            EXPECT_EQ(image.size(), original.size());
            EXPECT_EQ(image.dotsPerMeterX(), original.dotsPerMeterX());
            // Each comparison adds 1 for a pixel whose grey level differs. An English picture
            // merely copied under the translated name would count 0.
            int differing = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    differing += qGray(image.pixel(x, y)) != qGray(original.pixel(x, y));
            EXPECT_GT(differing, 200) << "the words look the same as the English ones";
        }
    }
}

// ---- Sounds -----------------------------------------------------------------------------------

struct SoundCase {
    const char* name;
    // The limit covers the whole file, including the silence at its end.
    double maxSeconds;
};

const SoundCase kSounds[] = {
    {"click1.wav", 1.0},      {"click.wav", 1.0},       {"key.wav", 1.0},     {"cupdice.wav", 2.0},
    {"shipbell.wav", 3.0},    {"wateresplash.wav", 2.0}, {"divboard.wav", 2.0}, {"dive1.wav", 2.5},
    {"4bells.wav", 4.0},      {"aooga.wav", 2.5},
    // Repeated every 2 s while the winner flashes: it must be over by then.
    {"klaxon.wav", 1.0},
};

void PrintTo(const SoundCase& sound, std::ostream* out)
{
    *out << sound.name;
}

constexpr int kSampleRate = 44100;
// At 44100 samples a second this is 8820 samples.
constexpr double kMinTrailingSilenceSeconds = 0.2;
// Below this a sample is inaudible at any sane volume (about -60 dBFS).
constexpr int kSilenceLevel = 32;
// The body must be clearly audible: at least a tenth of full scale.
constexpr int kAudibleLevel = 3277;

// Reads size bytes, at most 4, with the lowest byte first. The bytes 44 AC in hexadecimal give
// 0xAC44, which is 44100. The caller must make sure that the range lies inside the array.
std::uint32_t littleEndian(const QByteArray& bytes, qsizetype at, int size)
{
    std::uint32_t value = 0;
    // Goes from the highest byte down, shifting the earlier ones up. The cast to an unsigned byte
    // matters where char is signed: AC would otherwise be extended with ones and spoil the upper
    // bits.
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// Fields start at zero and keep that value if parsing stops before reaching them.
struct Wave {
    std::uint16_t format = 0, channels = 0, bitsPerSample = 0, blockAlign = 0;
    std::uint32_t sampleRate = 0, byteRate = 0;
    std::vector<std::int16_t> samples;
};

// Parses a RIFF/WAVE file chunk by chunk; reports the first inconsistency through gtest.
void parseWave(const QByteArray& bytes, Wave& wave)
{
    // The smallest complete file has 12 bytes of RIFF header, 8 + 16 for the format chunk and 8
    // for the data chunk's header, 44 in all. The check also covers the fixed positions read next.
    ASSERT_GE(bytes.size(), 44);
    ASSERT_EQ(bytes.left(4), "RIFF");
    ASSERT_EQ(bytes.mid(8, 4), "WAVE");
    // The stored size leaves out the first 8 bytes, which are the "RIFF" mark and the size field
    // itself.
    ASSERT_EQ(littleEndian(bytes, 4, 4), static_cast<std::uint32_t>(bytes.size() - 8)) << "RIFF size";
    bool sawFormat = false, sawData = false;
    // Chunks begin after the 12 byte header. The loop goes on only while a full 8 byte chunk
    // header fits, so reading the name and size stays inside the array.
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const std::uint32_t size = littleEndian(bytes, at + 4, 4);
        const qsizetype body = at + 8;
        // Must come before the body is read, since the size is taken from the file and could point
        // past its end.
        ASSERT_LE(body + static_cast<qsizetype>(size), bytes.size()) << "chunk " << id.toStdString() << " overruns";
        if (id == "fmt ") {
            // The fields below reach up to byte 15 of the body; a longer format chunk is accepted
            // and its extra bytes are ignored.
            ASSERT_GE(size, 16u);
            wave.format = littleEndian(bytes, body, 2);
            wave.channels = littleEndian(bytes, body + 2, 2);
            wave.sampleRate = littleEndian(bytes, body + 4, 4);
            wave.byteRate = littleEndian(bytes, body + 8, 4);
            wave.blockAlign = littleEndian(bytes, body + 12, 2);
            wave.bitsPerSample = littleEndian(bytes, body + 14, 2);
            sawFormat = true;
        } else if (id == "data") {
            ASSERT_TRUE(sawFormat) << "data before fmt";
            // Samples are read two bytes at a time, so an odd size would make the last read run
            // past the chunk.
            ASSERT_EQ(size % 2, 0u) << "odd data size for 16-bit samples";
            for (std::uint32_t i = 0; i < size; i += 2)
                wave.samples.push_back(static_cast<std::int16_t>(littleEndian(bytes, body + i, 2)));
            sawData = true;
        }
        // Chunks are padded to an even length and the stored size does not count the padding: a
        // body of 5 bytes takes up 6. Chunks with other names are passed over in the same way.
        at = body + size + (size % 2);
    }
    ASSERT_TRUE(sawFormat && sawData);
}

// Parses the file before each test. A fatal failure in SetUp(), including one inside parseWave(),
// makes GoogleTest skip the test body, so the tests can rely on a fully read wave.
class SoundTest : public testing::TestWithParam<SoundCase> {
protected:
    void SetUp() override
    {
        const auto path = kBuildDir / "wav" / GetParam().name;
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        parseWave(readBytes(path), wave);
    }
    Wave wave;
};

TEST_P(SoundTest, IsSixteenBitMonoPcmAtCdRate)
{
    EXPECT_EQ(wave.format, 1);
    EXPECT_EQ(wave.channels, 1);
    EXPECT_EQ(wave.bitsPerSample, 16);
    EXPECT_EQ(wave.sampleRate, static_cast<std::uint32_t>(kSampleRate));
    // One channel of 16 bits makes 2 bytes for each sample moment, and so 2 * 44100 = 88200 bytes
    // a second.
    EXPECT_EQ(wave.blockAlign, 2);
    EXPECT_EQ(wave.byteRate, static_cast<std::uint32_t>(2 * kSampleRate));
}

TEST_P(SoundTest, AudibleBodyThenSilenceWithoutClipping)
{
    const auto& samples = wave.samples;
    ASSERT_FALSE(samples.empty());
    EXPECT_LE(static_cast<double>(samples.size()) / kSampleRate, GetParam().maxSeconds);

    const auto loud = [](std::int16_t sample) { return std::abs(static_cast<int>(sample)) > kSilenceLevel; };
    // Searching backwards finds the last loud sample first, and its distance from the end is the
    // number of quiet samples after it. A quiet passage in the middle of the sound does not count.
    const auto lastLoud = std::find_if(samples.rbegin(), samples.rend(), loud);
    // In a sound without a loud sample the distance would be the whole length, and the silence
    // check below could pass.
    ASSERT_NE(lastLoud, samples.rend()) << "the sound is silent";
    const auto trailingSilence = std::distance(samples.rbegin(), lastLoud);
    EXPECT_GE(trailingSilence, std::lround(kMinTrailingSilenceSeconds * kSampleRate));

    int peak = 0;
    for (std::int16_t sample : samples)
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    EXPECT_GE(peak, kAudibleLevel);
    // A sample at either end of the range fails: 32767 itself, and -32768, whose absolute value is
    // 32768.
    EXPECT_LT(peak, 32767) << "the sound reaches full scale";
}

INSTANTIATE_TEST_SUITE_P(Wav, SoundTest, testing::ValuesIn(kSounds),
                         [](const auto& info) { return std::string(QByteArray(info.param.name).replace('.', '_')); });

// Compares contents pair by pair, so one recording saved under two names is caught. Two unreadable
// files would both be empty and fail as equal.
TEST(Assets, NoTwoFilesAreTheSame)
{
    std::vector<std::pair<std::string, QByteArray>> files;
    for (const PictureCase& picture : kPictures)
        files.emplace_back(picture.name, readBytes(kBuildDir / "Images" / picture.name));
    for (const SoundCase& sound : kSounds)
        files.emplace_back(sound.name, readBytes(kBuildDir / "wav" / sound.name));
    for (std::size_t i = 0; i < files.size(); ++i)
        for (std::size_t j = i + 1; j < files.size(); ++j)
            EXPECT_TRUE(files[i].second != files[j].second) << files[i].first << " and " << files[j].first;
}

// ---- Rules document ---------------------------------------------------------------------------

struct DocumentCase {
    const char* name;
    const char* languageId;  // as word processors know it
    const char* startPicture;
};

void PrintTo(const DocumentCase& document, std::ostream* out)
{
    *out << document.name;
}

class RulesDocument : public ::testing::TestWithParam<DocumentCase> {};

INSTANTIATE_TEST_SUITE_P(EveryLanguage, RulesDocument,
                         ::testing::Values(DocumentCase{"Brinemark Rules.doc", "2057", "start.jpg"},
                                           DocumentCase{"Brinemark Rules.de.doc", "1031", "start.de.jpg"},
                                           DocumentCase{"Brinemark Rules.fr.doc", "1036", "start.fr.jpg"},
                                           DocumentCase{"Brinemark Rules.es.doc", "3082", "start.es.jpg"}));

TEST_P(RulesDocument, IsTaggedWithItsLanguageAndShowsItsLanguagesPictures)
{
    const QByteArray rtf = readBytes(kBuildDir / GetParam().name);
    const QByteArray id = GetParam().languageId;
    // The backslash after the number marks its end, so a longer number that begins with the same
    // digits does not match. The line break does the same in the next check.
    EXPECT_TRUE(rtf.contains("\\deflang" + id + "\\")) << "no default language " << id.constData();
    EXPECT_TRUE(rtf.contains("\\lang" + id + "\n")) << "the text is not in language " << id.constData();
    // RTF can carry a picture as hexadecimal text, so the file's bytes are turned into digits for
    // the search. toHex() writes lower case, and the document must do so too.
    const QByteArray picture = readBytes(kBuildDir / "Images" / GetParam().startPicture).toHex();
    // An empty array is contained in any other, so a missing picture would otherwise pass the
    // search.
    ASSERT_FALSE(picture.isEmpty());
    // The digits may be spread over several lines, so line breaks are removed from a copy before
    // searching.
    EXPECT_TRUE(QByteArray(rtf).replace("\n", "").contains(picture)) << "does not show " << GetParam().startPicture;
}

TEST_P(RulesDocument, IsOneWellFormedRtfGroup)
{
    const QByteArray rtf = readBytes(kBuildDir / GetParam().name);
    ASSERT_TRUE(rtf.startsWith("{\\rtf")) << "not RTF";
    // Every group closes, and the outer one closes last.
    int depth = 0;
    // Position of the brace that first brings the depth back to 0, or -1 until there is one.
    qsizetype outerEnd = -1;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;  // an escaped brace or backslash is text
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}') {
            // Checked before the decrement, so a closing brace without an opening one stops the
            // test at its position.
            ASSERT_GT(depth, 0) << "unbalanced '}' at " << i;
            // Only the first return to 0 is recorded. A second group after it leaves outerEnd
            // short of the end, and the comparison below fails.
            if (--depth == 0 && outerEnd < 0)
                outerEnd = i;
        }
    }
    EXPECT_EQ(depth, 0);
    // White space after the group is allowed. In "{\rtf1}" followed by a line break, the trimmed
    // text has 7 characters and the brace stands at index 6.
    EXPECT_EQ(rtf.trimmed().size() - 1, outerEnd) << "text after the document's group";
    // Letters beyond ASCII are written as Unicode escapes, never as raw bytes.
    EXPECT_EQ(std::count_if(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }), 0);
}

}  // namespace
