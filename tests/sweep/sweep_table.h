#pragma once
#include <QString>
#include <QStringList>

#include <map>
#include <utility>

struct TCaseVerdict;

// The sweep's tally, phase by kind: cases run, and those with a wrong value,
// a late return to step or a silent loop (a case may be in more than one).
class TSweepTable {
public:
    struct TCounts {
        long cases = 0;
        long wrong = 0;
        long late = 0;
        long silent = 0;
        long limit = 0; // failed beyond the link's reach
    };

    void Add(const QString& phase, const QString& kind, const TCaseVerdict& verdict);
    void AddCounts(const QString& phase, const QString& kind, const TCounts& counts);

    // One "row<TAB>phase<TAB>kind<TAB>cases<TAB>wrong<TAB>late<TAB>silent<TAB>limit" line a cell, for merging shards.
    QStringList Rows() const;
    // Reads a line Rows() wrote; false for any other line.
    bool AddRow(const QString& line);
    // The table for people: a line a cell in the phases' and kinds' order, with totals.
    QString Text() const;

private:
    // Phases and kinds by their place in the sweep's tables, so that the
    // printed table follows them.
    using TKey = std::pair<int, int>;
    static TKey KeyOf(const QString& phase, const QString& kind);

    std::map<TKey, TCounts> cells_;
};
