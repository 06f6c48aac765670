/*
 * Checks that preferences survive in one binary file with a backup beside it, through awkward
 * values, frequent saves, damaged files and failing writes. Set changes the live values, Save
 * hands the present state to a background writer that spaces out its writes, and Flush writes at
 * once and returns whether that worked. Closing the store writes a save that is still waiting. The
 * tests judge the result by decoding the file themselves or by opening another store at the same
 * path, so the first store has to be closed before the second one opens. Load tests also check the
 * reported source, the name of the moved-aside file and the number of warnings.
 */
#include "engine/services/FileStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>

#include "support/TestSupport.h"
#include "engine/services/Platform.h"
#include "engine/services/Prefs.h"
#include "engine/services/PrefsFormat.h"

namespace dc {
namespace {

using test::LogCapture;
using test::ReadFile;
using test::TempFolder;

// The expected names ending in "corrupt-1700000000" spell this number out, so they must change
// together with it.
constexpr std::int64_t kFakeNow = 1700000000;

class FileStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    Platform::SetClock([] { return kFakeNow; });
  }
  // A test may end with its store still in Prefs, as the round-trip test does. It is let go here,
  // while the folder still exists.
  void TearDown() override {
    Prefs::Use(nullptr);
    Platform::SetClock({});
  }
  // Decodes the bytes on disk without a store, so live values cannot hide a write that did not
  // happen. A failed decode marks the test as failed but does not stop it.
  PrefMap OnDisk(const std::filesystem::path& path) {
    PrefsDecodeResult decoded = DecodePrefs(ReadFile(path));
    EXPECT_TRUE(decoded.ok) << path << ": " << decoded.error;
    return decoded.values;
  }
  TempFolder folder_;
  // Must stay below folder_, because members are initialised in the order of their declaration and
  // this one uses the folder.
  std::filesystem::path path_ = folder_ / "prefs.bin";
};

// Float comparison will not do here: NaN is unequal to itself, and -0.0 equals 0.0 although their
// bits differ.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Compares values exactly, floats by bit pattern.
bool SameValue(const PrefValue& a, const PrefValue& b) {
  // Values of different types are unequal even when the numbers agree, such as int 1 and float 1.
  // The check also has to come first because std::get throws on the wrong type.
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) return Bits(*fa) == Bits(std::get<float>(b));
  return a == b;
}

struct RoundTripCase {
  const char* what;
  std::string key;
  PrefValue value;
};

// Built anew at each call, so the writing and the checking loop see equal data. The keys must be
// distinct, since the test compares the number of stored keys with the length of this list.
std::vector<RoundTripCase> RoundTripCases() {
  using namespace std::string_literals;
  // Strings with NUL bytes need the s suffix to keep their full length. "cash" and "CASH" have to
  // stay two keys, and the long string of 1 MiB plus 3 bytes goes far beyond a typical value.
  return {
      {"empty key", "", std::int32_t{1}},
      {"quotes in key", "say \"hi\" 'there'", "quoted \"value\""s},
      {"newlines", "line\nbreak\r\n", "a\nb\r\nc"s},
      {"NUL bytes", "nul\0key"s, "nul\0\0value\0"s},
      {"unicode", "crocodile \xF0\x9F\x90\x8A \xC3\xA9",
       "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x90\x8A"s},
      {"invalid UTF-8", "\xFF\xFE", "\xC3\x28\x80"s},
      {"empty string", "empty", ""s},
      {"long string", "long", std::string(1 << 20, 'x') + "end"},
      {"long key", std::string(10000, 'k'), std::int32_t{2}},
      {"case differs", "cash", std::int32_t{3}},
      {"case differs upper", "CASH", std::int32_t{4}},
      {"int min", "imin", std::numeric_limits<std::int32_t>::min()},
      {"int max", "imax", std::numeric_limits<std::int32_t>::max()},
      {"NaN with payload", "nanp", std::bit_cast<float>(0x7FC12345u)},
      {"negative NaN", "nann", std::bit_cast<float>(0xFFC00001u)},
      {"signalling NaN", "snan", std::bit_cast<float>(0x7F800001u)},
      {"+inf", "pinf", std::numeric_limits<float>::infinity()},
      {"-inf", "ninf", -std::numeric_limits<float>::infinity()},
      {"-0.0", "nzero", -0.0f},
      {"smallest denormal", "denorm", std::bit_cast<float>(0x00000001u)},
      {"largest denormal", "denorm2", std::bit_cast<float>(0x007FFFFFu)},
      {"max float", "fmax", std::numeric_limits<float>::max()},
      {"0.1", "tenth", 0.1f},
  };
}

TEST_F(FileStoreTest, AwkwardKeysAndValuesRoundTripThroughTheFile) {
  {
    auto store = std::make_shared<FileStore>(path_);
    Prefs::Use(store);
    for (const auto& c : RoundTripCases()) {
      // The type held by the value picks the setter, and the checking loop picks the getter in the
      // same way, so each value comes back through its own type.
      switch (TypeOf(c.value)) {
        case PrefType::Int:
          Prefs::SetInt(c.key, std::get<std::int32_t>(c.value));
          break;
        case PrefType::Float:
          Prefs::SetFloat(c.key, std::get<float>(c.value));
          break;
        case PrefType::String:
          Prefs::SetString(c.key, std::get<std::string>(c.value));
          break;
      }
    }
    Prefs::Flush();
    // Prefs lets go of the store and the local pointer ends with the block, so the values read
    // below must come from the file.
    Prefs::Use(nullptr);
  }
  Prefs::Use(std::make_shared<FileStore>(path_));
  // Catches keys that were lost or merged, and extra ones that the loop below would not notice.
  EXPECT_EQ(Prefs::Keys().size(), RoundTripCases().size());
  for (const auto& c : RoundTripCases()) {
    SCOPED_TRACE(c.what);
    switch (TypeOf(c.value)) {
      case PrefType::Int:
        EXPECT_EQ(Prefs::GetInt(c.key), std::get<std::int32_t>(c.value));
        break;
      case PrefType::Float:
        // Compares bits so that a NaN has to keep its payload and sign, and -0.0 its sign.
        EXPECT_EQ(Bits(Prefs::GetFloat(c.key)), Bits(std::get<float>(c.value)));
        break;
      case PrefType::String:
        EXPECT_EQ(Prefs::GetString(c.key), std::get<std::string>(c.value));
        break;
    }
  }
}

TEST_F(FileStoreTest, SaveReachesDiskWithoutFlushAndHoldsTheStateAtThatSave) {
  FileStore store(path_);
  store.Set("cash", std::int32_t{1000});
  store.Set("Fire", std::string("Lock"));
  store.Save();
  store.Set("unsaved", std::int32_t{1});  // written after the save: not part of it
  // Waits up to 5 s (500 times 10 ms) for the background writer. Calling Flush here would write
  // the unsaved key too and defeat the test.
  for (int i = 0; i < 500 && store.WriteCount() == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Stops the test here if nothing was written, before it tries to decode the file.
  ASSERT_GE(store.WriteCount(), 1u);
  PrefMap disk = OnDisk(path_);
  EXPECT_EQ(disk.size(), 2u);
  EXPECT_TRUE(SameValue(disk.at("cash"), std::int32_t{1000}));
  EXPECT_TRUE(SameValue(disk.at("Fire"), std::string("Lock")));
  EXPECT_EQ(disk.count("unsaved"), 0u);
  // The live values run ahead of the file: they have the key that the save did not include.
  EXPECT_EQ(store.Values().count("unsaved"), 1u);
}

TEST_F(FileStoreTest, SavingEveryFrameCostsOnlyAFewWritesAndFlushLeavesTheLastState) {
  FileStore store(path_);
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < 120; ++frame) {
    store.Set("frame", std::int32_t{frame});
    store.Set("text", "frame " + std::to_string(frame));
    store.Save();
  }
  // Dividing two durations gives a whole number. If the loop took 2.5 intervals, allowed is 2 + 2
  // = 4, enough for the first write, one per full interval and one to spare.
  const auto elapsed = std::chrono::steady_clock::now() - start;
  // One write at the first save, then at most one per interval.
  const auto allowed = 2 + elapsed / FileStoreOptions{}.minWriteInterval;
  EXPECT_LE(store.WriteCount(), static_cast<std::uint64_t>(allowed));
  ASSERT_TRUE(store.Flush());
  // The flush may add one write of its own, hence the extra one allowed.
  EXPECT_LE(store.WriteCount(), static_cast<std::uint64_t>(allowed + 1));
  PrefMap disk = OnDisk(path_);
  EXPECT_TRUE(SameValue(disk.at("frame"), std::int32_t{119}));
  EXPECT_TRUE(SameValue(disk.at("text"), std::string("frame 119")));
}

// Writes in play take their nodes from the store's stock, and the writer gives them back, so a
// game writing and saving keys for a long time keeps its stock; the file holds every last value.
TEST_F(FileStoreTest, WritesAndSavesInPlayKeepTheNodeStockAndTheFileHoldsTheLastValues) {
  {
    FileStore store(path_);
    store.Set("cash", std::int32_t{0});
    store.Set("Fire", std::string("Lock"));
    ASSERT_TRUE(store.Flush());
    // Each new key took a node for the live values and one for the save; the file has them both.
    EXPECT_EQ(store.KeptNodes(), PrefNodeStock::kNodes - 4);
    // Follows the lowest stock seen. The margin of 11 used after the loop is three keys in three
    // places, 3 * 3 = 9, plus 2 nodes that the new key keeps.
    std::size_t least = store.KeptNodes();
    for (int frame = 1; frame <= 300; ++frame) {
      store.Set("cash", std::int32_t{frame});
      // "Fire" changes in every third frame and "cash" in each one, so saves carry different sets
      // of keys. Frame 300 is a multiple of 3 and of 50, so the final flush holds "burn 300".
      if (frame % 3 == 0) store.Set("Fire", "burn " + std::to_string(frame));
      if (frame == 150) store.Set("fireCount", std::int32_t{1});  // a new key in play
      least = std::min(least, store.KeptNodes());
      // Most saves find the writer still waiting out its interval, so keys fold; a few flush.
      if (frame % 50 == 0) {
        ASSERT_TRUE(store.Flush());
      } else {
        store.Save();
      }
    }
    // At most three keys' nodes in each of the changed values, the hand-over and the writer's
    // return, and the new key's two for good.
    EXPECT_GE(least + 11, PrefNodeStock::kNodes - 4) << "the writer gives the nodes back";
    PrefMap disk = OnDisk(path_);
    EXPECT_EQ(disk.size(), 3u);
    EXPECT_TRUE(SameValue(disk.at("cash"), std::int32_t{300}));
    EXPECT_TRUE(SameValue(disk.at("Fire"), std::string("burn 300")));
    EXPECT_TRUE(SameValue(disk.at("fireCount"), std::int32_t{1}));
    // Saved right before the store closes, so the reopened store must find 301 and not the flushed
    // 300.
    store.Set("cash", std::int32_t{301});
    store.Save();
  }
  FileStore reopened(path_);
  EXPECT_TRUE(SameValue(reopened.Values().at("cash"), std::int32_t{301}));
  EXPECT_EQ(reopened.Values().size(), 3u);
}

TEST_F(FileStoreTest, ClosingWritesAPendingSaveAndDropsUnsavedWrites) {
  {
    // The flush makes the first write, and the hour's interval then holds back the save that
    // follows it.
    FileStore store(path_, FileStoreOptions{std::chrono::hours(1)});
    store.Set("first", std::int32_t{1});
    ASSERT_TRUE(store.Flush());
    store.Set("saved", std::int32_t{2});
    store.Save();  // the interval keeps the writer waiting: only the destructor can write this
    store.Set("unsaved", std::int32_t{3});
  }
  // The file must hold the state as it was at Save. Writing the live values at closing would bring
  // in "unsaved" as well.
  PrefMap disk = OnDisk(path_);
  EXPECT_EQ(disk.count("saved"), 1u);
  EXPECT_EQ(disk.count("unsaved"), 0u);
}

TEST_F(FileStoreTest, FlushKeepsThePreviousFileAsBackup) {
  FileStore store(path_);
  store.Set("cash", std::int32_t{1});
  ASSERT_TRUE(store.Flush());
  EXPECT_FALSE(std::filesystem::exists(store.BackupPath()));  // nothing to keep yet
  // The second flush has a file to keep: the one with cash 1 becomes the backup and cash 2 goes
  // into the main file.
  store.Set("cash", std::int32_t{2});
  ASSERT_TRUE(store.Flush());
  EXPECT_TRUE(SameValue(OnDisk(path_).at("cash"), std::int32_t{2}));
  EXPECT_TRUE(SameValue(OnDisk(store.BackupPath()).at("cash"), std::int32_t{1}));
  EXPECT_EQ(test::FilesStartingWith(folder_.Path(), "prefs.bin"),
            (std::vector<std::string>{"prefs.bin", "prefs.bin.bak"}));  // no temp files left
}

// Ways a main file can be unreadable; each must be moved aside and the backup used.
struct Damage {
  const char* what;
  const char* reasonInLog;
  // Takes the bytes of a valid file by value and returns the damaged ones. The lambdas below
  // capture nothing, so they convert to this plain function pointer.
  std::string (*apply)(std::string bytes);
};

// GoogleTest finds this function through the argument's namespace and prints the case by its
// description instead of its raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.what; }

// Each reason must appear within the one warning. The wrong first byte upsets the checksum too, so
// its expected text requires the magic to be reported ahead of the checksum.
const Damage kDamages[] = {
    {"bad magic", "not a preferences file",
     [](std::string b) {
       b[0] = 'X';
       return b;
     }},
    {"flipped payload bit", "checksum mismatch",
     [](std::string b) {
       // XOR flips a single bit and leaves the length alone, so it is the checksum that has to
       // catch this.
       b[30] = static_cast<char>(b[30] ^ 0x10);
       return b;
     }},
    {"truncated", "truncated", [](std::string b) { return b.substr(0, b.size() / 2); }},
    {"empty", "truncated", [](std::string) { return std::string(); }},
    {"appended junk", "padded", [](std::string b) { return b + "junk"; }},
    {"newer format version", "unsupported format version 2",
     [](std::string b) {
       b[8] = 2;
       // The last four bytes are the checksum of all those before them, lowest byte first;
       // 0xCBF43926 would be stored as 26 39 F4 CB. It is computed again for the changed version
       // byte, otherwise the file would be refused for its checksum and not its version.
       std::string body = b.substr(0, b.size() - 4);
       std::uint32_t crc = Crc32(body);
       for (int i = 0; i < 4; ++i) body.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
       return body;
     }},
};

class DamagedFileTest : public FileStoreTest, public testing::WithParamInterface<Damage> {
 protected:
  // Leaves the main file holding cash 2 and the backup holding cash 1.
  void WriteTwoGenerations() {
    // The second flush turns the first file into the backup. The store closes at the end of this
    // method, before the test damages the main file. "name" is set once and so is in both files.
    FileStore store(path_);
    store.Set("cash", std::int32_t{1});
    store.Set("name", std::string("first"));
    ASSERT_TRUE(store.Flush());
    store.Set("cash", std::int32_t{2});
    ASSERT_TRUE(store.Flush());
  }
};

TEST_P(DamagedFileTest, UnreadableFileIsMovedAsideWithOneLogLineAndTheBackupUsed) {
  WriteTwoGenerations();
  const std::string damaged = GetParam().apply(ReadFile(path_));
  test::WriteFile(path_, damaged);

  LogCapture log;
  FileStore store(path_);
  EXPECT_EQ(store.LoadedFrom(), PrefsLoadSource::Backup);
  // The main file held cash 2, so a 1 can only have come from the backup.
  EXPECT_TRUE(SameValue(store.Values().at("cash"), std::int32_t{1}));
  EXPECT_TRUE(SameValue(store.Values().at("name"), std::string("first")));

  const auto aside = folder_ / "prefs.bin.corrupt-1700000000";
  EXPECT_EQ(ReadFile(aside), damaged);  // kept for inspection, byte for byte
  EXPECT_FALSE(std::filesystem::exists(path_));
  const auto warnings = log.Warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(GetParam().reasonInLog), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("loaded the backup"), std::string::npos) << warnings[0];

  // The next write must not turn the moved-aside damage into the backup.
  store.Set("cash", std::int32_t{3});
  // The damaged file is gone from the main path, so this flush finds no previous file to keep and
  // the backup stays at cash 1.
  ASSERT_TRUE(store.Flush());
  EXPECT_TRUE(SameValue(OnDisk(path_).at("cash"), std::int32_t{3}));
  EXPECT_TRUE(SameValue(OnDisk(store.BackupPath()).at("cash"), std::int32_t{1}));
  EXPECT_EQ(log.Warnings().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFileTest, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) {
                           // GoogleTest allows no spaces or punctuation in these names, so "bad
                           // magic" becomes "badmagic". What is left must still differ from case
                           // to case.
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// What may lie at the path instead of a small regular file; each is refused without being read
// (a FIFO would block, /dev/zero or a huge sparse file would read until memory runs out), moved
// aside, and the backup used.
struct OddFile {
  const char* what;
  const char* reasonInLog;
  // Returns nothing because ASSERT_EQ, used by the named pipe case, can stand only in a function
  // returning void.
  void (*make)(const std::filesystem::path& path);
};

// Growing an empty file by resizing leaves a hole on file systems that support it, so even 64 GiB
// takes up hardly any disk space.
void Sparse(const std::filesystem::path& path, std::uintmax_t size) {
  test::WriteFile(path, "");
  std::filesystem::resize_file(path, size);
}

// The sizes in the messages are exact: 64 << 30 is 68719476736, and (16 << 20) + 1 is 16777217.
// The shifts start from uintmax_t because 64 << 30 does not fit in a 32-bit int.
const OddFile kOddFiles[] = {
    {"named pipe", "not a regular file",
     [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    {"link to /dev/zero", "not a regular file",
     [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    {"folder", "not a regular file",
     [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
    {"sparse 64 GiB", "68719476736 bytes, over the cap",
     [](const std::filesystem::path& p) { Sparse(p, std::uintmax_t{64} << 30); }},
    {"one byte over the cap", "16777217 bytes, over the cap",
     [](const std::filesystem::path& p) { Sparse(p, (std::uintmax_t{16} << 20) + 1); }},
};

TEST_F(FileStoreTest, AnythingButASmallRegularFileIsRefusedUnreadAndTheBackupUsed) {
  for (const OddFile& odd : kOddFiles) {
    SCOPED_TRACE(odd.what);
    // A new folder for each case keeps the backup and the moved-aside file of one round out of the
    // next, where the fixed clock would give the same name again.
    TempFolder folder;
    const auto path = folder / "prefs.dat";
    {
      FileStore store(path);
      store.Set("cash", std::int32_t{1});
      ASSERT_TRUE(store.Flush());
      store.Set("cash", std::int32_t{2});
      ASSERT_TRUE(store.Flush());
    }
    // The path has to be free first, since mkfifo and the creation of a link fail on an existing
    // name.
    std::filesystem::remove(path);
    odd.make(path);
    LogCapture log;
    FileStore store(path);
    EXPECT_EQ(store.LoadedFrom(), PrefsLoadSource::Backup);
    EXPECT_TRUE(SameValue(store.Values().at("cash"), std::int32_t{1}));
    // symlink_status looks at the link itself. Following it would test /dev/zero, which exists
    // whether or not the link was moved.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(path)));
    EXPECT_TRUE(std::filesystem::exists(
        std::filesystem::symlink_status(folder / "prefs.dat.corrupt-1700000000")));
    const auto warnings = log.Warnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(odd.reasonInLog), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("loaded the backup"), std::string::npos) << warnings[0];
  }
}

TEST_F(FileStoreTest, ASaveOverTheCapIsRefusedAndTheFileKept) {
  FileStoreOptions options;
  // The small cap lets a value of 5000 characters pass it by itself, while the number alone fits
  // easily.
  options.maxFileBytes = 4096;
  LogCapture log;
  FileStore store(path_, options);
  store.Set("cash", std::int32_t{7});
  ASSERT_TRUE(store.Flush());
  store.Set("essay", std::string(5000, 'x'));
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(store.WriteFailing());
  EXPECT_NE(store.LastWriteError().find("over the cap"), std::string::npos);
  EXPECT_EQ(OnDisk(path_).count("essay"), 0u);  // the file the next start would read is intact
  ASSERT_EQ(log.Warnings().size(), 1u);
  // With a short value the whole state fits again. The successful flush must clear both the
  // failing flag and the error text.
  store.Set("essay", std::string("short"));
  EXPECT_TRUE(store.Flush());
  EXPECT_FALSE(store.WriteFailing());
  EXPECT_EQ(store.LastWriteError(), "");
}

TEST_F(FileStoreTest, BothFilesUnreadableStartsEmptyWithOneLogLineAndKeepsBoth) {
  test::WriteFile(path_, "garbage");
  test::WriteFile(folder_ / "prefs.bin.bak", "also garbage");
  // An earlier casualty at the same second must not be overwritten.
  test::WriteFile(folder_ / "prefs.bin.corrupt-1700000000", "older casualty");
  LogCapture log;
  FileStore store(path_);
  EXPECT_EQ(store.LoadedFrom(), PrefsLoadSource::Empty);
  EXPECT_TRUE(store.Values().empty());
  const auto warnings = log.Warnings();
  // One warning has to cover both bad files, not one for each.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("starting with empty preferences"), std::string::npos) << warnings[0];
  EXPECT_EQ(ReadFile(folder_ / "prefs.bin.corrupt-1700000000"), "older casualty");
  // The plain name is taken by the older casualty, so the main file gets "-2" added. The backup's
  // name has no such clash and stays without a number.
  EXPECT_EQ(ReadFile(folder_ / "prefs.bin.corrupt-1700000000-2"), "garbage");
  EXPECT_EQ(ReadFile(folder_ / "prefs.bin.bak.corrupt-1700000000"), "also garbage");
}

TEST_F(FileStoreTest, MissingMainFileLoadsTheBackupWithOneLogLine) {
  {
    FileStore store(path_);
    store.Set("cash", std::int32_t{1});
    ASSERT_TRUE(store.Flush());
    store.Set("cash", std::int32_t{2});
    ASSERT_TRUE(store.Flush());
  }
  // With the main file gone there is nothing to move aside, but the backup shows that preferences
  // existed, so a warning is still due.
  std::filesystem::remove(path_);
  LogCapture log;
  FileStore store(path_);
  EXPECT_EQ(store.LoadedFrom(), PrefsLoadSource::Backup);
  EXPECT_TRUE(SameValue(store.Values().at("cash"), std::int32_t{1}));
  EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(FileStoreTest, FreshStoreStartsEmptyWithoutLogLines) {
  LogCapture log;
  // Neither file exists and two levels of folder are missing. That counts as a normal first start,
  // and the flush below can succeed only once the folders are there.
  FileStore store(folder_ / "new" / "folder" / "prefs.bin");
  EXPECT_EQ(store.LoadedFrom(), PrefsLoadSource::Empty);
  store.Set("GdprPopup", std::int32_t{1});
  EXPECT_TRUE(store.Flush());
  EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(FileStoreTest, FailedWritesAreReportedOnceAndRetriedAtTheNextSave) {
  // A regular file where the folder should be: creating anything inside fails, even for root.
  const auto blocker = folder_ / "blocker";
  test::WriteFile(blocker, "");
  LogCapture log;
  FileStore store(blocker / "prefs.bin");
  store.Set("cash", std::int32_t{5});
  EXPECT_FALSE(store.Flush());
  // Fails like the first flush but must add no further warning, so a lasting fault does not fill
  // the log.
  EXPECT_FALSE(store.Flush());
  EXPECT_EQ(store.WriteCount(), 0u);
  const auto warnings = log.Warnings();
  ASSERT_EQ(warnings.size(), 2u);  // the folder, then the first failed write only
  EXPECT_NE(warnings[1].find("Could not save preferences"), std::string::npos) << warnings[1];

  // Puts a real folder in place of the file, so the same store can now write to its unchanged
  // path.
  std::filesystem::remove(blocker);
  std::filesystem::create_directory(blocker);
  EXPECT_TRUE(store.Flush());  // nothing new was set: the owed write still happens
  EXPECT_TRUE(SameValue(OnDisk(blocker / "prefs.bin").at("cash"), std::int32_t{5}));
  // Two failures and one success together leave a single info line.
  EXPECT_EQ(log.Lines(LogLevel::Info).size(), 1u);
}

// The newer-version case above builds its file with Crc32 itself and would agree with a wrong one.
// This known value ties the function to the standard CRC-32.
TEST(PrefsFormat, Crc32MatchesTheStandardCheckValue) { EXPECT_EQ(Crc32("123456789"), 0xCBF43926u); }

}  // namespace
}  // namespace dc
