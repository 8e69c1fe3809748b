#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

// Short sounds played after right answers (cheers, files "CJC*.*") and wrong
// ones (jeers, "CJJ*.*"), every so many answers ("CRate", "JRate"), in a
// shuffled order without repeats within a cycle.

inline constexpr int MaxCheersOrJeers = 50;

class TCandJObj {
public:
    // Lists the sound files of the chosen folder and sets the counters so that
    // the first sound comes at a random point within the first rate's worth of
    // answers. A kind that is switched on but has no file is switched off, with
    // a message.
    TCandJObj();

    // "Cheer" or "Jeer": a file of that kind not yet played in this cycle; a new
    // cycle starts once all have played. Empty when the kind has no file.
    QString Pick(QStringView kind);
    void ResetCheers();
    void ResetJeers();

    QStringList CheerList; // full names, at most MaxCheersOrJeers
    QStringList JeerList;
    int CheersLeft = 0; // not yet played in this cycle
    int JeersLeft = 0;
    int CheerCounter = 0; // right answers counted toward the next cheer
    int JeerCounter = 0;
    std::array<bool, 2 * MaxCheersOrJeers> Used{}; // played marks: cheers first, then jeers
};

// The open deck's object; null while none is made.
std::unique_ptr<TCandJObj>& CheersAndJeers();
void CreateCheersAndJeers();
void FreeCheersAndJeers();

// Count one right (wrong) answer and play a cheer (jeer) through the sound
// output when one is due.
void CheerIfDue();
void JeerIfDue();
