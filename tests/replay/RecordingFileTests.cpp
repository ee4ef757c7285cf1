/*
 * Puts recordings together as lines of JSON, through RecordingLines or by hand, writes them to a
 * temporary folder and reads them back with ReadRecording. Sound recordings are compared field by
 * field with what went in. Damaged ones must raise a RecordingError that carries the line, the
 * fault and the file's path. The shared lines below follow the order the reader insists on: the
 * header, then data files, then frame times and events by rising frame, and the end line last.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/replay/detail/RecordingLines.h"
#include "app/replay/detail/RecordingReader.h"
#include "tests/support/TempDirectory.h"

using namespace Brezzo::Replay;
using Kind = Platform::InputEvent::Kind;
using Platform::Key;

namespace {

// Binary mode keeps the bytes and line ends as given. The stream is a temporary that closes at the
// end of its statement, so the text is complete before a reader opens the file. A second call with
// the same folder replaces the first file.
std::filesystem::path Write(const TestSupport::TempDirectory& folder, const std::string& text) {
    const std::filesystem::path file = folder.Path() / "play.jsonl";
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

const std::string header =
    RecordingLines::Header({"0.1", "fnv1a64:0123456789abcdef", 7, 1, 0.02f, 1.0f / 3.0f, {1080, 1920}, false});
const std::string firstFrame = "{\"frame\":0,\"kind\":\"frame-time\",\"seconds\":0.016666668}\n";
// Twenty frames, so the last one an event may belong to is frame 19.
const std::string end = "{\"kind\":\"end\",\"frames\":20,\"state\":{\"money\":\"5\"}}\n";

}  // namespace

TEST(RecordingFile, WhatIsWrittenReadsBackExactly) {
    const TestSupport::TempDirectory folder;
    // The seed is the largest 64-bit unsigned number. A reader that passed it through a double
    // would round it up by one and out of range.
    RecordingHeader written{"0.1", "fnv1a64:00ff", 18446744073709551615ull, 3, 0.02f, 0.1f, {540, 960}, true, true};
    // Positions with many digits, an exponent or a minus sign, and pairs of events that share a
    // frame, whose order must be kept.
    const std::vector<RecordedEvent> events{{0, {Kind::PointerDown, Key::None, {747.5981f, -0.1f}}},
                                            {0, {Kind::PointerMove, Key::None, {1e-7f, 3.3333333f}}},
                                            {4, {Kind::PointerUp, Key::None, {0.0f, 1919.9999f}}},
                                            {4, {Kind::KeyDown, Key::Digit9}},
                                            {9, {Kind::KeyUp, Key::LeftAlt}},
                                            {9, {Kind::ScreenSize, Key::None, {800.0f, 600.0f}}}};
    // The length is passed because the first byte is a zero, which would otherwise end the string
    // at once. Neither it nor 0xff can stand in JSON text as it is; data files carry their bytes
    // as hex digits.
    const std::string savedBytes("\0\x01\xff\"quoted\"\n", 12);
    std::string text = RecordingLines::Header(written) + RecordingLines::File({"Cref/a b.sav", savedBytes}) +
                       RecordingLines::FrameTime({0, 1.0f / 60.0f});
    for (const RecordedEvent& event : events) {
        // The third event is the first of frame 4, so the time of frame 3 has to go in just before
        // it to keep the lines in frame order: 0, 0, 3, 4, 4, 9, 9. Comparing addresses works
        // because `event` refers into the vector.
        if (&event == &events[2]) text += RecordingLines::FrameTime({3, 0.0123457f});
        text += RecordingLines::Event(event);
    }
    // The last event is in frame 9, the last of 10 frames. The names and values hold quotes and a
    // line break, which must be escaped to stay on one line.
    text += RecordingLines::End(10, {{"money", "12"}, {"a \"quoted\" name", "x\ny"}});

    const Recording read = ReadRecording(Write(folder, text));
    EXPECT_EQ(read.header.version, written.version);
    EXPECT_EQ(read.header.content, written.content);
    EXPECT_EQ(read.header.seed, written.seed);
    EXPECT_EQ(read.header.seedDraws, 3u);
    // Equal, not near: the text must carry enough digits to give back the same float, for which
    // nine significant ones suffice.
    EXPECT_EQ(read.header.physicsStep, written.physicsStep);
    EXPECT_EQ(read.header.maximumFrameTime, written.maximumFrameTime);
    EXPECT_EQ(read.header.screen, written.screen);
    EXPECT_TRUE(read.header.window);
    EXPECT_TRUE(read.header.debugKeys);
    ASSERT_EQ(read.dataFiles.size(), 1u);
    EXPECT_EQ(read.dataFiles[0].path, "Cref/a b.sav");
    EXPECT_EQ(read.dataFiles[0].bytes, savedBytes);
    // Frames without a frame-time line get no entry made up for them.
    ASSERT_EQ(read.frameTimes.size(), 2u);
    EXPECT_EQ(read.frameTimes[0].seconds, 1.0f / 60.0f);
    EXPECT_EQ(read.frameTimes[1].frame, 3);
    EXPECT_EQ(read.frameTimes[1].seconds, 0.0123457f);
    ASSERT_EQ(read.events.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.events[i].frame, events[i].frame);
        EXPECT_EQ(read.events[i].event.kind, events[i].event.kind);
        EXPECT_EQ(read.events[i].event.key, events[i].event.key);
        EXPECT_EQ(read.events[i].event.position, events[i].event.position);  // bit for bit
    }
    EXPECT_EQ(read.frames, 10);
    EXPECT_EQ(read.end, (EndState{{"money", "12"}, {"a \"quoted\" name", "x\ny"}}));
}

TEST(RecordingFile, ARecordingFromBeforeTheDebugKeysOptionPlaysWithoutThem) {
    const TestSupport::TempDirectory folder;
    std::string older = header;
    // The comma goes with the field, so the line stays valid JSON. If the writer's text changed,
    // find would give npos and erase would throw, failing the test here.
    older.erase(older.find(",\"debugKeys\":false"), std::string(",\"debugKeys\":false").size());
    EXPECT_FALSE(ReadRecording(Write(folder, older + firstFrame)).header.debugKeys);
}

TEST(RecordingFile, ARecordingWithoutItsEndReadsAsUnfinished) {
    const TestSupport::TempDirectory folder;
    const Recording read =
        ReadRecording(Write(folder, header + firstFrame + "{\"frame\":3,\"kind\":\"key-down\",\"key\":\"Space\"}\n"));
    // The frame count comes from the end line alone, so its absence marks the recording as
    // unfinished; what was read before it is kept.
    EXPECT_FALSE(read.frames.has_value());
    EXPECT_EQ(read.events.size(), 1u);
}

TEST(RecordingFile, ABadRecordingNamesItsLineAndFault) {
    const std::string move = "{\"frame\":5,\"kind\":\"pointer-move\",\"x\":1,\"y\":2}\n";
    // Each case holds one fault behind otherwise sound lines, so that the reader gets as far as
    // the line meant.
    const struct {
        const char* what;
        std::string text;
        // Counted from 1, with 0 for a fault of the file as a whole. An event past the end is
        // reported at the end line: header 1, frame time 2, event of frame 30 on 3, and on 4 the
        // end line that says 20 frames.
        std::int64_t line;
        // A part of the message, so the words around it are free to change.
        const char* fault;
    } cases[] = {
        {"empty", "", 0, "is empty"},
        {"not a recording", "{\"hello\":1}\n", 1, "not the header of a Brezzo recording"},
        {"a newer format", "{\"recording\":\"brezzo\",\"format\":2}\n", 1, "has format 2"},
        {"header without its seed", "{\"recording\":\"brezzo\",\"format\":1,\"version\":\"0.1\",\"content\":\"x\"}\n",
         1, "\"seed\" is missing"},
        {"cut off in a line", header + firstFrame + move.substr(0, 20), 3, "not a JSON object"},
        {"edited into a list", header + "[1,2]\n", 2, "not a JSON object"},
        {"out of frame order", header + firstFrame + move + "{\"frame\":4,\"kind\":\"pointer-up\",\"x\":1,\"y\":2}\n",
         4, "frame 4 comes after frame 5: the lines are out of frame order"},
        {"an unknown kind", header + firstFrame + "{\"frame\":1,\"kind\":\"teleport\"}\n", 3,
         "unknown kind \"teleport\""},
        {"no kind", header + firstFrame + "{\"frame\":1}\n", 3, "\"kind\" is missing"},
        {"an unknown key", header + firstFrame + "{\"frame\":1,\"kind\":\"key-up\",\"key\":\"Hyper\"}\n", 3,
         "no key is named \"Hyper\""},
        {"debug keys that are no flag",
         [] {
             // Works on a copy, as the other cases share `header`. The lambda returns by value, so
             // the reference that replace() gives is copied out before `edited` goes away.
             std::string edited = header;
             const std::string flag = "\"debugKeys\":false";
             return edited.replace(edited.find(flag), flag.size(), "\"debugKeys\":\"yes\"");
         }() +
             firstFrame,
         1, "\"debugKeys\" is not true or false"},
        {"a pointer without y", header + firstFrame + "{\"frame\":1,\"kind\":\"pointer-down\",\"x\":1}\n", 3,
         "\"y\" is missing"},
        {"a pointer far off", header + firstFrame + "{\"frame\":1,\"kind\":\"pointer-down\",\"x\":1e9,\"y\":0}\n", 3,
         "\"x\" is 1000000000.0, outside"},
        {"a negative frame", header + firstFrame + "{\"frame\":-1,\"kind\":\"key-up\",\"key\":\"A\"}\n", 3,
         "\"frame\" is -1, outside"},
        {"an event before any frame time", header + move, 2, "frame time of frame 0"},
        {"a data file after a frame", header + firstFrame + "{\"kind\":\"file\",\"path\":\"a.sav\",\"hex\":\"00\"}\n",
         3, "a data file comes after the first frame"},
        {"a data file climbing out", header + "{\"kind\":\"file\",\"path\":\"Cref/../../x.sav\",\"hex\":\"00\"}\n", 2,
         "is not a path inside the data folder"},
        {"a data file at a root", header + "{\"kind\":\"file\",\"path\":\"/etc/x\",\"hex\":\"00\"}\n", 2,
         "is not a path inside the data folder"},
        {"a data file of bad hex", header + "{\"kind\":\"file\",\"path\":\"a.sav\",\"hex\":\"0g\"}\n", 2,
         "not a hex digit"},
        {"an event past the end", header + firstFrame + "{\"frame\":30,\"kind\":\"key-up\",\"key\":\"A\"}\n" + end, 4,
         "ends after 20 frames, yet holds frame 30"},
        {"an end state of numbers", header + firstFrame + "{\"kind\":\"end\",\"frames\":1,\"state\":{\"money\":5}}\n",
         3, "\"money\" is not a string"},
        {"more after the end", header + firstFrame + end + move, 4, "there is more after the end line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TestSupport::TempDirectory folder;
        const std::filesystem::path file = Write(folder, c.text);
        try {
            ReadRecording(file);
            // Not fatal, so the remaining cases still run. An exception of another type is not
            // caught here and ends the whole test as failed.
            ADD_FAILURE() << "read without a fault";
        } catch (const RecordingError& error) {
            EXPECT_EQ(error.Line(), c.line) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << error.what();
            // The message has to name the file as well, since the error's own line number does not
            // say which recording it means.
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
        }
    }
}

TEST(RecordingFile, AHugeFileIsRefusedUnread) {
    const TestSupport::TempDirectory folder;
    const std::filesystem::path file = Write(folder, header);
    // 100 << 20 is 104857600 bytes, exactly 100 MiB. The added part reads as zeros.
    std::filesystem::resize_file(file, 100u << 20);  // sparse: nothing is written
    try {
        ReadRecording(file);
        ADD_FAILURE() << "a 100 MiB file was read";
    } catch (const RecordingError& error) {
        EXPECT_EQ(error.Line(), 0);
        EXPECT_NE(std::string(error.what()).find("is 100 MiB, larger than any recording"), std::string::npos)
            << error.what();
    }
}
