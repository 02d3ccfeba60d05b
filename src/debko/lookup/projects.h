// projects.h: the window of the project pickers: the open projects with their
// group, cost centre and cost-centre name. Used by SelectQZProjects and
// SelectQZProjects_AR.
#pragma once

#include <string>

#include "suite/list_procedure.h"

namespace debko::lookup {

suite::ListWindow project_window(std::string procedure);

}  // namespace debko::lookup
