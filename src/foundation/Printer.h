// The printer that the user chose last, and the page margins. Both are the same for every map.
#pragma once

#include "foundation/Locks.h"

namespace BRV::Utilities {

class Printer {
public:
    // In millimetres from the paper's edge.
    static constexpr double defaultMargin = 20.0;
    static constexpr double marginLeft = defaultMargin;
    static constexpr double marginTop = defaultMargin;
    static constexpr double marginRight = defaultMargin;
    static constexpr double marginBottom = defaultMargin;

    struct Choice {
        Unique<HGLOBAL, GlobalFree> devMode;
        Unique<HGLOBAL, GlobalFree> devNames;
    };

    static Printer& GetInstance()
    {
        static Printer instance;
        return instance;
    }

    // The print dialog may free and replace the handles, so it takes them out for as long as it runs.
    Choice TakeChoice()
    {
        const Lock guard(lock);
        return std::move(choice);
    }

    void StoreChoice(Choice newChoice)
    {
        const Lock guard(lock);
        choice = std::move(newChoice);
    }

private:
    CriticalSection lock;  // guards choice; takes no other lock
    Choice choice;
};

}  // namespace BRV::Utilities
