/*
 * Answers a reposition by writing zero over two simulation block bytes.
 */
#include "flightmodel/SsfResponse.h"

#include "foundation/SimFields.h"

void SsfResponse::Acknowledge()
{
    if (!m_sim)
        return;
    m_sim->Set(RepositionFlag, uint8_t{0});
    m_sim->Set(TrimRequest, uint8_t{0});
}
