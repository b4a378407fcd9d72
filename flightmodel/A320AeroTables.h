// The A320 aerodynamic data: the interpolation tables of the lift, drag,
// pitching-moment, side-force, rolling-moment and yawing-moment build-ups and
// the elastic and effectiveness factors, one Table object per table.
#pragma once

#include "foundation/Table.h"

// Built from constant vectors; a table never copies them. Two-axis data run
// over the first axis within each row, one row per second-axis breakpoint.
// Flap drag, the sideslip rolling-moment slopes and the aileron effectiveness
// and elastic ratio have no data and are not built: no build-up adds them.
struct A320AeroTables {
    A320AeroTables();
    A320AeroTables(const A320AeroTables&) = delete;
    A320AeroTables& operator=(const A320AeroTables&) = delete;

    Table CL0;    // (fe)
    Table CLW0;   // (alphaF, M)
    Table CLW15;  // (alphaF, M)
    Table CLW40;  // (alphaF, M)
    Table CL0F;   // (M)
    Table CLAF;   // (M)
    Table CLH;    // (alphaT, M)
    Table CLDE;   // (de)
    Table CD0;    // (M)
    Table KD;     // (M)
    Table CDDS;   // (alphaF, ds)
    Table CD0H;   // (M)
    Table KH;     // (M)
    Table CDGEAR; // (g)
    Table CMWR0;  // (alphaF, M)
    Table CMWR15; // (alphaF, M)
    Table CMWR40; // (alphaF, M)
    Table CM0H;   // (M)
    Table CMAH;   // (M)
    Table CMDE;   // (M)
    Table DCMNZE; // (qd, M)
    Table CYBVER; // (qd, M)
    Table FV;     // (qd, M)
    Table CYDRER; // (qd, M)
    Table CLPER;  // (qd, M)
    Table KDR;    // (dr)
    Table CYBTO;  // (M)
    Table CYBV;   // (M)
    Table CYDR;   // (alphaF, betaD)
    Table CYR;    // (alphaF, M)
    Table CLDA;   // (da, alphaF)
    Table CLDS;   // (alphaF, dsr)
    Table CLDR;   // (alphaF, M)
    Table CLP;    // (alphaF, M)
    Table CLPTO;  // (alphaF, M)
    Table CLPDOT; // (qd, M)
    Table CLR;    // (alphaF, M)
    Table CNBTO;  // (M)
    Table CNBV;   // (M)
    Table CNDR;   // (betaD, alphaF)
    Table CNP;    // (alphaF, M)
    Table CNR;    // (alphaF, M)
};

inline constexpr int kA320AeroTableCount = 42;
