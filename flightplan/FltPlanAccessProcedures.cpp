// Flight-plan file access: the SID, STAR and missed-approach lists and their insertion.
#include "flightplan/FltPlanAccess.h"
#include "flightplan/RouteManager.h"
#include "foundation/TextFunctions.h"

bool CFltPlanAccess::GetSidList(ProcedureListRequest& request)
{
    m_log.LogPrintf("CFltPlanAccess::GetSidList --> Reading SID file :%s", request.FilePath);
    if (m_sidStarReader.ReadSidList(request))
        return true;
    SetErrorText(m_sidStarReader);
    return false;
}

bool CFltPlanAccess::GetStarList(ProcedureListRequest& request)
{
    m_log.LogPrintf("CFltPlanAccess::GetStarList --> Reading STAR file :%s", request.FilePath);
    if (m_sidStarReader.ReadStarList(request))
        return true;
    m_log.LogPrintf("%s", m_sidStarReader.GetErrorText());
    return false;
}

bool CFltPlanAccess::FindMapp(ProcedureListRequest& request)
{
    char text[1024];
    FormatText(text, sizeof text, "CFltPlanAccess::FindMapp --> Reading Mapp file : for %s %s",
               request.Airport ? request.Airport : "", request.Runway ? request.Runway : "");
    m_log.WriteLogLine(text);
    // The page keeps its own count: only whether one was found is told.
    const int count = request.Count;
    const bool found = m_mappReader.ReadStarList(request);
    request.Count = count;
    return found;
}

bool CFltPlanAccess::InsertSid(int procedure, CRouteManager* route)
{
    m_sidStarReader.InsertProcedure(CSidStarReader::kSid, 1, procedure, route);
    return true;
}

bool CFltPlanAccess::InsertStar(int procedure, CRouteManager* route)
{
    // The STAR goes in before the destination, on the leg into it: what the
    // predictions placed on that leg is off the STAR's path.
    if (route)
        m_sidStarReader.InsertProcedure(CSidStarReader::kStar,
                                        route->DeletePredictedPointsOnLeg(route->GetDestinationWaypointPlace()),
                                        procedure, route);
    return true;
}

bool CFltPlanAccess::InsertMapp(int slot, CRouteManager* route)
{
    m_mappReader.InsertProcedure(CSidStarReader::kMissedApproach, slot, 0, route);
    return true;
}

int CFltPlanAccess::GetProcedureNames(ProcedureNameEntry* destination, int n) const
{
    return m_sidStarReader.GetProcedureNames(destination, n);
}
