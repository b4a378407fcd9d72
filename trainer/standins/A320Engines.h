// Stand-in for the A320 engines model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape.
#pragma once

#include "trainer/standins/StandInModel.h"

class A320Engines : public StandInModel {
public:
    explicit A320Engines(SimBlock* sim);
    ~A320Engines() override;
    double GetEpr(int engine) const { return (engine == 0 || engine == 1) ? 1.0 : 0.0; }
    int GetStartRequestsSeen() const { return m_startRequestsSeen; }

protected:
    // Reads the quick engine-start request (2072).
    void Update(double dt) override;

private:
    int m_startRequestsSeen = 0;
};
