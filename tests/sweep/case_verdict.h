#pragma once
#include <QStringList>

// What the oracle found in one case, by kind of failure, each entry saying
// what differs.
struct TCaseVerdict {
    QStringList wrongValues;  // a value left wrong: a field, the image, a take, the device's EEPROM
    QStringList lateReturns;  // a request reached the device while it answered, more than a second after the stray
    QStringList silentLoops;  // the program hung, overran its phase, or went on without reply and without telling
    // What went wrong where no link can do better (see TStrayPlace::beyondReach).
    QStringList beyondReach;

    bool Failed() const { return !wrongValues.isEmpty() || !lateReturns.isEmpty() || !silentLoops.isEmpty(); }
    // Files what went wrong under the link's limit.
    void PutBeyondReach();
    QString Describe() const;
};
