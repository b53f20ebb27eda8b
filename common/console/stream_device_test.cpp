// The stream backend: what a redirected stdout receives, row by row.
#include "common/console/console.h"

#include "tests/std_redirection.h"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace common {
namespace {

using testing_support::PipeOnStdin;
using testing_support::StdoutToFile;

// Runs the console with stdout redirected to a file and compares the bytes that arrive there with
// the rows of the screen. The tests steer when a row goes out: at its line end, before a key wait,
// or when the console is destroyed. Text is therefore read from the file once in the middle of a
// run and once after console.reset(). Stdin is a pipe with its write end closed, so a key read
// after the last key sent meets the end of input instead of waiting.
const std::string kProgress = "generating read/write section for routine $";

TEST(StreamBackend, TextTheScreenOverwroteInItsRowNeverReachesTheStream) {
  PipeOnStdin input;
  input.CloseWriteEnd();
  std::string afterPoll;
  std::string written;
  {
    StdoutToFile out;
    auto console = Console::CreateForHost();
    ASSERT_EQ(console->Backend(), ConsoleBackend::Stream);
    console->WriteLine("Schritt 5");
    for (const char* entry : {"0010", "0020"}) {
      console->Write(kProgress + entry);
      // A poll sends finished rows only, so this progress text stays in the model and can still be
      // overwritten.
      console->PollKey();
      console->MoveCursor(console->CursorRow(), 1);
    }
    afterPoll = out.Text();
    // 70 blanks cover the whole progress text, which has 47 characters, so the finished row is
    // blank.
    console->Write(std::string(70, ' '));
    console->LineEnd();
    console->Write("stack overflow");  // shorter than the text it overwrites
    console->MoveCursor(console->CursorRow(), 1);
    console->Write(kProgress + "0030");
    console->MoveCursor(console->CursorRow(), 1);
    // This replaces only the first five letters of "generating", which is why the row reads
    // "Stackating".
    console->Write("Stack");
    console->LineEnd();
    // Columns 5 and 6 of the row in progress are filled, and "end" later takes columns 1 to 3;
    // column 4 stays blank, which gives "end at".
    console->WriteAt(console->CursorRow(), 5, "at", kLightGrey, kBlack);
    // Row 1 is not the row in progress, so the device ignores this text.
    console->WriteAt(1, 1, "elsewhere", kLightGrey, kBlack);
    console->Write("end");
    console.reset();
    written = out.Text();
  }
  EXPECT_EQ(afterPoll, "Schritt 5\n");
  EXPECT_EQ(written, "Schritt 5\n" + std::string(70, ' ') + "\nStackating read/write section for routine $0030\nend at");
}

TEST(StreamBackend, AQuestionAppearsBeforeItsKeyIsReadAndARowChangedAfterwardsIsWrittenAgain) {
  PipeOnStdin input;
  input.Send("jn");
  input.CloseWriteEnd();
  std::string atTheKey;
  std::string written;
  {
    StdoutToFile out;
    auto console = Console::CreateForHost();
    console->Write("Soll die Datei angelegt werden? [J/N] ");
    EXPECT_EQ(console->WaitKey(), CharKey('j'));
    atTheKey = out.Text();
    // The part already sent is unchanged, so only "Ja" and the line end follow it.
    console->WriteLine("Ja");
    console->Write("Weiter? ");
    console->WaitKey();
    console->MoveCursor(console->CursorRow(), 1);
    // "Weiter? " has been sent and now reads "Neiner? ". The row no longer begins with what was
    // sent, so it goes out again in full after a CR.
    console->Write("Nein");
    console->LineEnd();
    // The plus sign lands in column 80, and the wrap ends the row before "wrapped".
    console->Write(std::string(79, '-') + "+wrapped");
    console.reset();
    written = out.Text();
  }
  EXPECT_EQ(atTheKey, "Soll die Datei angelegt werden? [J/N] ");
  EXPECT_EQ(written,
            "Soll die Datei angelegt werden? [J/N] Ja\n"
            "Weiter? \rNeiner? \n" +
                std::string(79, '-') + "+\nwrapped");
}

TEST(StreamBackend, RowsThatScrollOffTheScreenStayInTheStream) {
  PipeOnStdin input;
  input.CloseWriteEnd();
  std::string expected;
  std::string written;
  {
    StdoutToFile out;
    auto console = Console::CreateForHost();
    for (int line = 1; line <= 30; ++line) {
      console->WriteLine("line " + std::to_string(line));
      expected += "line " + std::to_string(line) + "\n";
    }
    console->Write("\x84\xc4");  // CP437 ä and ─
    console.reset();
    written = out.Text();
  }
  EXPECT_EQ(written, expected + "ä─");
}

// Stdout a pipe whose reader has gone, far more text than the pipe holds:
// the writes fail, the program goes on to its own end.
void WriteToAClosedPipeAndEnd() {
  int fds[2];
  // Exit code 2 tells a failed set-up from the expected 0.
  if (pipe(fds) != 0) std::exit(2);
  close(fds[0]);
  dup2(fds[1], STDOUT_FILENO);
  dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);  // the key wait reads the end of input
  auto console = Console::CreateForHost();
  // 2000 lines of 80 bytes make 160000 bytes, and the device writes whenever 4096 have gathered,
  // so writes fail while the loop is still running.
  for (int line = 0; line < 2000; ++line) console->WriteLine(std::string(79, 'x'));
  console->WaitKey();
  // std::exit does not destroy local objects, so the console is ended by hand to run its last
  // flush.
  console.reset();
  std::exit(0);
}

TEST(StreamBackendDeathTest, AReaderOfStdoutThatHasGoneEndsOnlyTheOutput) {
  // The death test runs the call in a child process, so the replaced stdin and stdout do not reach
  // the other tests.
  EXPECT_EXIT(WriteToAClosedPipeAndEnd(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace common
