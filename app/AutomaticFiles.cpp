// The files loaded automatically at start and when a setup file is opened.
#include "TSDIAppForm.h"

void TSDIAppForm::loadAutomaticConsteFile(const std::string& path) { toolSettings.AutoConsteFile = path; }

void TSDIAppForm::loadAutomaticStarNameFile(const std::string& path) { toolSettings.AutoStarNameFile = path; }
