// Text fixtures for the system display: a page code, block fields by their
// declared name or SD-area offset, the permanent data line and the flash
// bytes, written into a zeroed shared block. The render tool and the tests
// read the same format.
#pragma once

#include <string>

struct SimBlock;

// What a fixture asks for besides the block bytes.
struct SdFixtureSettings {
    int pageCode = -1;  // -1: none given
    double scale = 0.0; // 0: none given
    int steps = 0;      // display-system steps to run over the block (input fixtures)
};

// Applies the fixture text line by line on top of what the block holds; the
// first faulty line stops it, with its number and the reason in error.
//
// Lines (blank lines and text after '#' are ignored):
//   page <code>                          the SD record's page code
//   scale <0..1>                         picture scale
//   steps <n>                            run the display system n steps first
//   valid <0|1>                          the SD record's valid-data byte
//   screens <mask>                       the screens-on mask of the SD record
//   at <offset> <type> <value>           SD-area byte offset (from the page data)
//   set <Name>[<index>][+<offset>] <type> <value>   a declared block field
//   dataline <sat> <sat status> <tat> <tat status> <gw kg> <gw status> <gwcg %> <gwcg status> <hh> <mm>
//   flash <fast> <slow>                  the two flash bytes
// Types: byte, short, int, float, double, text ("quoted" keeps blanks; \t and \\ escapes).
bool ApplySdFixture(const std::string& text, SimBlock& sim, SdFixtureSettings& settings, std::string& error);

// A zeroed block with the SD valid and every screen on, ready for a page fixture.
void PrepareSdFixtureBlock(SimBlock& sim);
