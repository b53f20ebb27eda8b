// Where the parts of the screen stand for R rows and an unassemble height H.
#pragma once

#include "pexo/viewer/pexo_state.h"

namespace pexo {

inline constexpr int kMinimumUnassembleHeight = 2;
// The smallest terminal the viewer works on.
inline constexpr int kMinimumRows = 25;
inline constexpr int kMinimumColumns = 80;

struct ScreenLayout {
  int rows;         // R
  int height;       // H
  int top = 2;      // T: first row of the unassemble window

  int LastUnassembleRow() const { return top + height; }
  int Separator() const { return top + height + 1; }  // S
  int InputRow() const { return Separator() + 1; }
  int MessageRow() const { return Separator() + 2; }
  int LowerSeparator() const { return Separator() + 3; }
  int DumpTop() const { return Separator() + 4; }            // D
  int DumpHeight() const { return rows - DumpTop() - 1; }    // DH: the window shows DH + 1 rows
  int StatusRow() const { return rows; }
};

inline ScreenLayout LayoutOf(const PexoState& state) {
  return ScreenLayout{state.console.Rows(), state.unassembleHeight};
}

// 27 on a screen of exactly 50 rows, 10 on any other.
inline int InitialUnassembleHeight(int rows) { return rows == 50 ? 27 : 10; }
inline int MaximumUnassembleHeight(int rows) { return rows - 9; }

}  // namespace pexo
