// The DUPLICATE NAMES page: the database points of one ident, nearest first, and the one the pilot picks.
#pragma once

#include "flightplan/WayPointManager.h"
#include "mcdu/McduBasePage.h"

class CChooseNavAidPage : public CMcduBasePage {
public:
    static constexpr int kCandidates = 50;
    static constexpr int kReturn = -2;
    static constexpr int kNone = -1;

    CChooseNavAidPage();
    ~CChooseNavAidPage() override;

    void SetPosition(double latitude, double longitude);
    // The chosen value, kReturn for RETURN, kNone while no choice is made.
    int Update(McduKey key, WayPointManager* wayPoints, const int values[kCandidates]);

private:
    struct Candidate {
        int Value;
        int Rank;
        WayPointRecord Point;
        double Distance; // m
    };
    void SortByDistance(WayPointManager* wayPoints, const int values[kCandidates]);
    void ShowCandidate(int row, const Candidate& c);

    bool m_positionValid = false;
    double m_latitude = -99.0;
    double m_longitude = 0.0;
    bool m_sorted = false;
    Candidate m_candidates[kCandidates]{};
    Candidate m_sortedCandidates[kCandidates]{};
    int m_count = 0;
    int m_selectedRow = -1;
    int m_firstRow = 0;
};
