// Stand-in for the A320 ADIRS model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape.
#pragma once

#include "trainer/standins/StandInModel.h"

class CA320Adirs : public StandInModel {
public:
    explicit CA320Adirs(SimBlock* sim);
    ~CA320Adirs() override;
    int GetAlignRequestsSeen() const { return m_alignRequestsSeen; }

protected:
    // Reads the quick-alignment request (2073); runs whatever the freeze byte.
    void Update(double dt) override;

private:
    int m_alignRequestsSeen = 0;
};
