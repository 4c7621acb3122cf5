#pragma once

#include <QString>

#include <cstdint>

class Database;

// A made-up office of any size, for the benchmark and for checking the fast report path
// against the per-statement one: several fiscal years of cases with every construction,
// inspection and contract class and every state from received to passed.
struct SyntheticOffice {
    int years = 10; // fiscal years, the last one being lastYear
    int casesPerYear = 2000;
    int inspectors = 24; // per year
    int sections = 80;
    std::uint64_t seed = 1;
    int lastYear = 2025;
    // Also the values a file may hold that no clerk would enter: blank, empty and unknown
    // classes, NULLs, names and sections with quotes or trailing blanks, inspectors off the
    // roster, scores of zero, amounts up to 999,999,999,999 yen and below zero, and a roster
    // with a repeated name and an inspector of no trade.
    bool oddValues = false;

    // Writes the roster and the cases of every year into a file made by createLedgerFile,
    // in one transaction. The same settings always give the same rows. Throws EngineError.
    void write(Database &db) const;
};
