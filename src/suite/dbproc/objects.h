// objects.h: registration functions of the DBA objects, one per file of this folder.
#pragma once

namespace suite::dbproc {

void register_QZ_CheckPunctuation();
void register_GetConfig();

}  // namespace suite::dbproc
