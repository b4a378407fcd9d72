// A base page bound to the right MCDU side, with what its readers and fields leave behind: message, help text, screen
// cells.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fmgc_messages/Messages.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "mcdu/McduBasePage.h"
#include "simdata/McduFields.h"

// The scratchpad messages as the side's request record keeps them: both
// range texts raise the one out-of-range request.
inline const std::string kFormatError = "FORMAT ERROR";
inline const std::string kOutOfRange = "OUT OF RANGE";

struct EntryFixture : ::testing::Test {
    static constexpr int kSide = 1;
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<FmcSharedData> shared = std::make_unique<FmcSharedData>();
    FmcHelpBuffer help{};
    CMcduBasePage page;

    void SetUp() override
    {
        sim->Clear();
        sim->Set(OptUnitsKg, uint8_t{1});
        CMessages::ResetMessageTable();
        CMcduBasePage::ResetSharedValues();
        ResetFmcSharedData(*shared);
        shared->HelpBuffer = &help;
        ASSERT_TRUE(page.Initialise(sim.get(), kSide, shared.get()));
    }

    // The message the last reader left ("" none), then cleared for the next row.
    std::string Message()
    {
        FmcType1Request& request = shared->Type1Requests[kSide];
        FmcMessageSlot& slot = shared->MessageSlot[kSide];
        std::string text;
        if (request.FormatError)
            text = kFormatError;
        else if (request.EntryOutOfRange)
            text = kOutOfRange;
        else if (request.TextMessage)
            text = request.Text;
        else if (slot.New)
            text = slot.Text;
        request = FmcType1Request{};
        slot = FmcMessageSlot{};
        return text;
    }
    // The help text the last reader left ("" none), then cleared.
    std::string Help()
    {
        std::string text = help.NewText ? help.Text : "";
        help = FmcHelpBuffer{};
        return text;
    }

    const McduScreenRecord& Screen() { return sim->Record(McduScreenRecords[kSide]); }
    const McduLine& Line(int row, bool label) { return label ? Screen().LabelLines[row] : Screen().DataLines[row]; }
    // The characters of a line from a column, unwritten cells as '.'.
    std::string Text(int row, int column, int length, bool label = false)
    {
        std::string s;
        for (int i = column; i < column + length && i < 24; ++i) {
            const char c = Line(row, label).Cells[i].Char;
            s += c ? c : '.';
        }
        return s;
    }
    uint8_t Attribute(int row, int column, bool label = false) { return Line(row, label).Cells[column].Attribute; }
    void ClearScreen() { sim->Record(McduScreenRecords[kSide]) = McduScreenRecord{}; }
};
