/*
 * Checks how Cref variables keep their values in files, working on real files in the fixture's
 * data directory. A variable is tied to its file by its Id, so the usual pattern is to save
 * through one object and load through another with the same Id, or to plant bytes first and then
 * load. Results are read from the variable, from the bytes on disk, from an event counter and from
 * the captured log, which together show whether a load took effect, kept the old value or set the
 * file aside. The last part does the same for the older NolvoCore.dat store, which is read at
 * start-up.
 */
#include "tests/cref/CrefFixture.h"
#include "tests/nrbf/StreamBuilder.h"

#include "framework/cref/CrefBOOL.h"
#include "framework/cref/CrefBrain.h"
#include "framework/cref/CrefDOUBLE.h"
#include "framework/cref/CrefEvent.h"
#include "framework/cref/CrefFLOAT.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefLONG.h"
#include "framework/cref/CrefLoader.h"
#include "framework/cref/CrefSTRING.h"
#include "framework/cref/CrefTransform.h"
#include "framework/cref/CrefULONG.h"
#include "framework/cref/SaveLoadSystem.h"

#include "platform/nrbf/Writer.h"
#include "platform/runtime/DataProblems.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <limits>

using namespace Nolvo::Cref;
using testing::HasSubstr;

namespace {

class CrefSaveFiles : public CrefFixture {};

// Saves through one object and loads through a second one that shares nothing with it but the Id,
// so the returned value must have travelled through the file. Calling it again with the same Id
// overwrites the earlier file, which the string cases below make use of.
template <class Kind>
typename Kind::ValueType RoundTrip(const std::string& id, typename Kind::ValueType value) {
    Kind saved;
    saved.Id = id;
    saved.SetValue(value);
    saved.SaveValue();
    Kind loaded;
    loaded.Id = id;
    loaded.LoadValue();
    return loaded.Value();
}

// The bytes of a CrefINT record, laid out from the format's record
// definitions: header, library, the class with its member names and types
// (Value then the inherited ID), the values, the end.
std::vector<std::uint8_t> IntRecordBytes(std::int32_t value, std::string_view id) {
    StreamBuilder s;
    s.Header(1).Library(2, CrefBaseSaveReference::LibraryName);
    // The two type bytes stand in the order of the two member names. The byte after them gives the
    // exact type of the primitive Value: 8 here, while the unsigned 64-bit record further down has
    // 16 and the deliberately wrong one 9. The closing 2 repeats the library's number from the
    // line before.
    s.U8(5).ClassInfo(1, "Nolvo.Cref.CrefINTSaveReference", {"Value", "ID"}).Bytes({0, 1}).U8(8).I32(2);
    s.I32(value).String(3, id).End();
    return s.Get();
}

}  // namespace

TEST_F(CrefSaveFiles, AFreshInstallKeepsDefaultsAndCreatesTheFolders) {
    CrefINT level;
    level.Id = "levelIndex";
    level.SetDefaultValue(3);
    level.Init();
    EventCounter counter;
    // Subscribed after Init, so the count covers the load alone: without a file, LoadValue must
    // neither change the default nor raise the event.
    level.AddEvent({counter, &EventCounter::Count});
    level.LoadValue();
    // Nothing has been saved at this point, so the folder cannot be a by-product of writing a
    // value.
    EXPECT_TRUE(std::filesystem::is_directory(_dataDirectory / "Cref"));
    EXPECT_EQ(level.Value(), 3);
    EXPECT_EQ(counter.count, 0);

    EXPECT_EQ(*SaveLoadSystem::instance, nullptr) << "none before the start-up loads it";
    SaveLoadSystem::Load();
    ASSERT_NE(*SaveLoadSystem::instance, nullptr);
    // A first start writes the store at once, as a class record without members whose name has no
    // namespace in front.
    const auto expected =
        Platform::Nrbf::Writer::Write({"SaveLoadSystem", std::string(CrefBaseSaveReference::LibraryName), {}});
    EXPECT_EQ(ReadBytes(_dataDirectory / "NolvoCore.dat"), expected);
    // The trailing slash belongs to the returned path, so a file name can be appended to it
    // directly.
    EXPECT_EQ(CrefBrain::CrefSaveFolderPath(), _dataDirectory.string() + "/Cref/");
    EXPECT_TRUE(_log.warnings.empty());
}

TEST_F(CrefSaveFiles, SavingWritesTheRecordTheFormatterWritesAndLoadingRaisesOnce) {
    CrefINT level;
    level.Id = "X";
    // A negative number makes the byte order and the sign visible in the file: -2 is stored as FE
    // FF FF FF.
    level.SetValue(-2);
    level.SaveValue();
    EXPECT_EQ(ReadBytes(SaveFile("X")), IntRecordBytes(-2, "X"));
    // The stream is first written under another name, and a successful save must leave no such
    // file behind.
    EXPECT_FALSE(std::filesystem::exists(SaveFile("X").string() + ".tmp"));

    CrefINT again;
    again.Id = "X";
    EventCounter counter;
    again.AddEvent({counter, &EventCounter::Count});
    again.LoadValue();
    EXPECT_EQ(again.Value(), -2);
    EXPECT_EQ(counter.count, 1);
}

TEST_F(CrefSaveFiles, EveryKindRoundTripsAtItsExtremes) {
    // Read as a signed number this would come back as -1, so the case fails if the unsigned kind
    // shares the signed path by mistake.
    EXPECT_EQ(RoundTrip<CrefULONG>("money", std::numeric_limits<std::uint64_t>::max()), 18446744073709551615ull);
    EXPECT_EQ(RoundTrip<CrefLONG>("long", std::numeric_limits<std::int64_t>::min()),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(RoundTrip<CrefLONG>("long", -1), -1);
    EXPECT_EQ(RoundTrip<CrefINT>("int", std::numeric_limits<std::int32_t>::min()),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(RoundTrip<CrefBOOL>("owned", true));
    // NaN is unequal to itself, so EXPECT_EQ would fail even on a perfect round trip.
    EXPECT_TRUE(std::isnan(RoundTrip<CrefFLOAT>("f", std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(RoundTrip<CrefFLOAT>("f", -std::numeric_limits<float>::infinity()),
              -std::numeric_limits<float>::infinity());
    // -0.0f compares equal to 0.0f, so a lost sign would go unnoticed; in the bit pattern the sign
    // bit is the one bit set.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(RoundTrip<CrefFLOAT>("f", -0.0f)), 0x80000000u);
    EXPECT_TRUE(std::isnan(RoundTrip<CrefDOUBLE>("d", std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(RoundTrip<CrefDOUBLE>("d", std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
    // The smallest positive double turns into 0 if it passes through a float or is flushed on the
    // way.
    EXPECT_EQ(RoundTrip<CrefDOUBLE>("d", std::numeric_limits<double>::denorm_min()),
              std::numeric_limits<double>::denorm_min());
    // An empty string and an absent one are different values, and neither may come back as the
    // other.
    EXPECT_EQ(RoundTrip<CrefSTRING>("s", std::string()), std::string());
    EXPECT_EQ(RoundTrip<CrefSTRING>("s", std::nullopt), std::nullopt);
    // The literal is split because a hex escape takes in as many hex digits as follow: "\x9f"
    // directly before "e" would be read as \x9fe. The text mixes two-byte and four-byte UTF-8
    // sequences.
    EXPECT_EQ(RoundTrip<CrefSTRING>("s",
                                    "Gr\xc3\xbc\xc3\x9f"
                                    "e \xf0\x9f\x8c\xaa"),
              "Gr\xc3\xbc\xc3\x9f"
              "e \xf0\x9f\x8c\xaa");
    // The length prefix holds seven bits per byte, so 5000 needs two bytes: 5000 = 39 x 128 + 8,
    // written as 88 27. The short strings need one.
    EXPECT_EQ(RoundTrip<CrefSTRING>("s", std::string(5000, 'x')), std::string(5000, 'x'));
    // Follows the 5000 characters under the same Id, so leftovers of the longer file would show.
    EXPECT_EQ(RoundTrip<CrefSTRING>("s", "short"), "short");
}

TEST_F(CrefSaveFiles, AValueWrittenButNotSavedIsLostOnTheNextLoad) {
    CrefULONG money;
    money.Id = "money";
    money.SetValue(50);
    money.SaveValue();
    // Changes the value in memory while the file still holds 50, which the load then brings back.
    money.SetValue(80);
    money.LoadValue();
    EXPECT_EQ(money.Value(), 50u);
}

// A kill between writing and renaming leaves the old file whole: the new
// stream goes to a file of its own, which then replaces the old one.
TEST_F(CrefSaveFiles, SavingReplacesTheFileInsteadOfWritingIntoIt) {
    CrefSTRING text;
    text.Id = "name";
    text.SetValue(std::string(300, 'a'));
    text.SaveValue();
    const auto firstStream = ReadBytes(SaveFile("name"));
    const auto oldName = _dataDirectory / "old.sav";
    // The hard link is a second name for the same file data. Writing in place would change what
    // old.sav shows, whereas a rename only points "name" at new data and leaves the link with the
    // first stream.
    std::filesystem::create_hard_link(SaveFile("name"), oldName);

    text.SetValue("b");
    text.SaveValue();
    EXPECT_EQ(ReadBytes(oldName), firstStream) << "the old file was written in place";
    EXPECT_LT(ReadBytes(SaveFile("name")).size(), firstStream.size());
}

// A file where the save folder should be: the game plays on with the value
// and says once what could not be kept.
TEST_F(CrefSaveFiles, AFileSystemFailureWhileSavingIsReportedNotThrown) {
    WriteBytes(_dataDirectory / "placeholder", {});
    // With a plain file called Cref, a path below it cannot be opened, and the system's error text
    // is the "Not a directory" expected in the notice.
    std::filesystem::rename(_dataDirectory / "placeholder", _dataDirectory / "Cref");
    std::vector<std::string> notices;
    Platform::DataProblems::Of(_runtime).SetSink([&](std::string_view line) { notices.emplace_back(line); });
    CrefINT level;
    level.Id = "level";
    level.SetValue(3);
    EXPECT_NO_THROW(level.SaveValue());
    // The second failure on the same file must stay silent, hence the single notice below.
    EXPECT_NO_THROW(level.SaveValue());
    EXPECT_EQ(level.Value(), 3);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_THAT(notices[0], HasSubstr(SaveFile("level").string()));
    EXPECT_THAT(notices[0], HasSubstr("Not a directory"));

    // Clears the obstacle first, so that the exception can be put down to the Id alone. An Id that
    // climbs out of the save folder is refused by throwing, unlike trouble with the disk, and
    // "../escape" would have ended up as escape.sav beside the folder.
    std::filesystem::remove(_dataDirectory / "Cref");
    level.Id = "../escape";
    EXPECT_THROW(level.SaveValue(), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(_dataDirectory / "escape.sav"));
}

TEST_F(CrefSaveFiles, ATransformLoadMovesTurnsAndScalesWithoutAnEvent) {
    Platform::SceneObject& saved = _runtime.CreateObject("Saved");
    saved.GetTransform().SetPosition({1, 2, 3});
    saved.GetTransform().SetRotation(Platform::EulerToQuaternion({0, 90, 0}));
    saved.GetTransform().SetLocalScale({2, 2, 0.5f});
    CrefTransform reference;
    reference.Id = "spawn";
    reference.SetValue(&saved.GetTransform());
    reference.SaveValue();

    Platform::SceneObject& parent = _runtime.CreateObject("Parent");
    // The offset parent tells world from local coordinates: the saved x of 1 must be reached in
    // the world, which is -9 relative to the parent. Applied as a local position it would end at
    // 11.
    parent.GetTransform().SetPosition({10, 0, 0});
    Platform::SceneObject& target = _runtime.CreateObject("Target", &parent.GetTransform());
    CrefTransform loaded;
    loaded.Id = "spawn";
    // A transform variable must be given its target before loading, since the load writes into
    // that transform and leaves the reference itself as it is. The counter is added afterwards, so
    // this assignment is not counted.
    loaded.SetValue(&target.GetTransform());
    EventCounter counter;
    loaded.AddEvent({counter, &EventCounter::Count});
    loaded.LoadValue();

    const glm::vec3 position = target.GetTransform().Position();
    EXPECT_NEAR(position.x, 1, 1e-5);
    EXPECT_NEAR(position.y, 2, 1e-5);
    EXPECT_NEAR(position.z, 3, 1e-5);
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(target.GetTransform().Rotation(), saved.GetTransform().Rotation())), 1, 1e-5);
    EXPECT_EQ(target.GetTransform().LocalScale(), glm::vec3(2, 2, 0.5f));
    EXPECT_EQ(loaded.Value().Get(), &target.GetTransform());
    EXPECT_EQ(counter.count, 0);
}

TEST_F(CrefSaveFiles, TheLoaderSkipsEmptyEntriesAndTheBrainInitialisesInOrder) {
    auto& loader = _runtime.CreateObject("Loader").AddComponent<Helper::CrefLoader>();
    CrefINT first;
    first.Id = "first";
    CrefULONG second;
    second.Id = "second";
    loader.crefs = {&first, nullptr, &second};
    // Saved as 1 and 2, then overwritten in memory with 10 and 20, so the final 1 and 2 can only
    // come from the files.
    first.SetValue(1);
    second.SetValue(2);
    loader.SaveAllCrefs();
    first.SetValue(10);
    second.SetValue(20);
    loader.LoadAllCrefs();
    EXPECT_EQ(first.Value(), 1);
    EXPECT_EQ(second.Value(), 2u);

    CrefBrain brain;
    first.SetDefaultValue(7);
    second.SetDefaultValue(8);
    std::vector<std::string> order;
    // Notes the variable's text at the moment its event is raised, which shows both the order of
    // initialising and that the default is already in place by then.
    struct Recorder {
        std::vector<std::string>* order;
        CrefBase* cref;
        void Run() { order->push_back(cref->ToString()); }
    } a{&order, &first}, b{&order, &second};
    first.AddEvent({a, &Recorder::Run});
    second.AddEvent({b, &Recorder::Run});
    // Listed in the opposite order to their creation and subscription, so "8" before "7" proves
    // that the list decides. The gap sits at index 1, the number the log line names.
    brain.allCrefs = {&second, nullptr, &first};
    brain.Init();
    EXPECT_EQ(order, (std::vector<std::string>{"8", "7"}));
    // One line for the whole test: the loader went past its own empty entry twice without logging
    // it here.
    ASSERT_EQ(_log.others.size(), 1u);
    EXPECT_THAT(_log.others[0], HasSubstr("entry 1 of allCrefs is empty"));
}

// Files of another build carry another library name, and a base field
// written as private carries the base's name.
TEST_F(CrefSaveFiles, RecordsOfOtherBuildsAreRead) {
    StreamBuilder s;
    s.Header(1).Library(2, "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    s.U8(5).ClassInfo(1, "Nolvo.Cref.CrefULONGSaveReference", {"Value", "CrefBaseSaveReference+ID"});
    // The value needs more than 32 bits, so reading too few bytes would be noticed.
    s.Bytes({0, 1}).U8(16).I32(2).Little(12345678901234ull, 8).String(3, "money").End();
    // Bytes after the end record must not make the file unreadable.
    s.Bytes({'l', 'e', 'f', 't', 'o', 'v', 'e', 'r'});
    WriteBytes(SaveFile("money"), s.Get());

    CrefULONG money;
    money.Id = "money";
    money.LoadValue();
    EXPECT_EQ(money.Value(), 12345678901234ull);
    EXPECT_TRUE(_log.warnings.empty());
}

// The bytes to plant as a save file and a fragment of the reason its warning must give.
struct UnreadableCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
};

// A damaged, foreign or wrong-kind file: the value stays, one warning names
// the file and why, the file is kept aside and later saves do not touch it.
TEST_F(CrefSaveFiles, UnreadableFilesAreSetAsideAndTheValueKept) {
    auto truncated = IntRecordBytes(5, "level");
    // Cuts the one-byte end record and the last three letters of "level", so the stream stops in
    // the middle of a string.
    truncated.resize(truncated.size() - 4);
    // A well-formed record with the same Id and a value an int could hold; its class name is what
    // makes it unacceptable.
    const CrefLONGSaveReference otherKind = [] {
        CrefLONGSaveReference record;
        record.Value = 5;
        record.ID = "level";
        return record;
    }();
    // Here the class name is right, but Value is declared and stored as eight bytes, so the check
    // of the member's type has to catch it.
    StreamBuilder wrongType;
    wrongType.Header(1).Library(2, "L");
    wrongType.U8(5).ClassInfo(1, "Nolvo.Cref.CrefINTSaveReference", {"Value", "ID"}).Bytes({0, 1}).U8(9).I32(2);
    wrongType.Little(5, 8).String(3, "level").End();
    const std::vector<UnreadableCase> cases = {
        {"truncated", truncated, "the stream ends inside"},
        {"another kind", otherKind.Serialize(), "holds a 'Nolvo.Cref.CrefLONGSaveReference'"},
        {"another format", {'{', '"', 'v', '"', ':', '1', '}'}, "not an MS-NRBF stream"},
        {"empty file", {}, "the stream is empty"},
        {"value of another type", wrongType.Get(), "is a Int64, not a Int32"},
    };
    for (const UnreadableCase& unreadable : cases) {
        SCOPED_TRACE(unreadable.name);
        // Starts each case without earlier set-aside files, so the name is plain ".unreadable"
        // without a number.
        std::filesystem::remove_all(_dataDirectory / "Cref");
        _log.warnings.clear();
        WriteBytes(SaveFile("level"), unreadable.bytes);

        CrefINT level;
        level.Id = "level";
        level.SetValue(42);
        EventCounter counter;
        level.AddEvent({counter, &EventCounter::Count});
        level.LoadValue();
        EXPECT_EQ(level.Value(), 42);
        EXPECT_EQ(counter.count, 0);
        ASSERT_EQ(_log.warnings.size(), 1u);
        EXPECT_THAT(_log.warnings[0], HasSubstr(SaveFile("level").string()));
        EXPECT_THAT(_log.warnings[0], HasSubstr(unreadable.reason));
        const auto aside = SaveFile("level").string() + ".unreadable";
        EXPECT_EQ(ReadBytes(aside), unreadable.bytes);
        EXPECT_FALSE(std::filesystem::exists(SaveFile("level")));

        // The variable stays usable: a save creates a fresh, valid file under the normal name.
        level.SaveValue();
        EXPECT_EQ(ReadBytes(aside), unreadable.bytes);
        EXPECT_EQ(ReadBytes(SaveFile("level")), IntRecordBytes(42, "level"));
    }

    // A second unreadable file does not replace the first one set aside.
    WriteBytes(SaveFile("level"), {1, 2, 3});
    // The last case above left its ".unreadable" file in place, so this one has to take the next
    // name, ending in -2.
    CrefINT level;
    level.Id = "level";
    level.LoadValue();
    EXPECT_EQ(ReadBytes(SaveFile("level").string() + ".unreadable-2"), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(CrefSaveFiles, ANullRecordKeepsTheValueQuietly) {
    // A null record is a valid stream that holds no object, so the file is neither reported nor
    // moved, in contrast to the damaged ones above.
    WriteBytes(SaveFile("level"), Platform::Nrbf::Writer::WriteNull());
    CrefINT level;
    level.Id = "level";
    level.SetValue(4);
    level.LoadValue();
    EXPECT_EQ(level.Value(), 4);
    EXPECT_TRUE(_log.warnings.empty());
    EXPECT_TRUE(std::filesystem::exists(SaveFile("level")));
}

TEST_F(CrefSaveFiles, AnUnreadableLegacyStoreIsSetAsideAndStartUpGoesOn) {
    WriteBytes(_dataDirectory / "NolvoCore.dat", {0, 1, 2});
    SaveLoadSystem::Load();
    EXPECT_EQ(*SaveLoadSystem::instance, nullptr);
    ASSERT_EQ(_log.warnings.size(), 1u);
    EXPECT_THAT(_log.warnings[0], HasSubstr((_dataDirectory / "NolvoCore.dat").string()));
    EXPECT_TRUE(std::filesystem::exists(_dataDirectory / "NolvoCore.dat.unreadable"));

    // The damaged store has been moved away, so this call starts as on a fresh install and writes
    // a new one. The call after it finds that new store, and neither may add a warning.
    SaveLoadSystem::Load();
    EXPECT_NE(*SaveLoadSystem::instance, nullptr);
    SaveLoadSystem::Load();
    EXPECT_NE(*SaveLoadSystem::instance, nullptr);
    EXPECT_EQ(_log.warnings.size(), 1u);
}
