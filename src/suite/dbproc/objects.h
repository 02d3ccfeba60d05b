// objects.h: registration functions of the DBA objects, one per file of this folder.
#pragma once

namespace suite::dbproc {

void register_QZ_CheckPunctuation();
void register_GetConfig();
void register_QZ_CallReportID();
void register_QZ_LabelReportID();
void register_QZ_PermissionReportID();

}  // namespace suite::dbproc
