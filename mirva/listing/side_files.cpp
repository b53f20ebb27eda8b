// Writing the call graph and the page after the listing.
#include "mirva/listing/side_files.h"

#include "common/console/messages.h"
#include "common/host/files.h"
#include "mirva/analysis/mirva_state.h"
#include "mirva/listing/call_graph.h"
#include "mirva/listing/html_page.h"

namespace mirva {

// Tests the same two settings as WriteSideFiles, so true means that at least one file gets
// written.
bool SideFilesWanted(const Settings& settings) {
  return !settings.callGraph.empty() || !settings.htmlOutput.empty();
}

// The two files are independent of each other, and each message follows only after WriteTextFile
// has closed its file.
void WriteSideFiles(MirvaState& state, const ListingCopy& copy) {
  const Settings& settings = state.settings;
  if (!settings.callGraph.empty()) {
    WriteTextFile(settings.callGraph, CallGraphText(state, copy));
    common::PrintWrapped(state.console,
                         "Der Aufrufgraph wurde in die Datei " + settings.callGraph + " gespeichert.");
  }
  if (!settings.htmlOutput.empty()) {
    WriteTextFile(settings.htmlOutput, HtmlPageText(state, copy));
    common::PrintWrapped(state.console, "Die HTML-Seite wurde in die Datei " + settings.htmlOutput +
                                            " gespeichert.");
  }
}

// "a\nb" gives the lines a and b, "a\n" only a, and an empty text no line.
void WriteTextFile(const std::string& dosName, std::string_view text) {
  common::TextFileWriter file(dosName);
  while (!text.empty()) {
    const auto end = text.find('\n');
    file.WriteLine(text.substr(0, end));
    // A last line without "\n" ends the loop here; npos + 1 would wrap to 0, remove nothing and
    // repeat that line forever.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  file.Close();
}

}  // namespace mirva
