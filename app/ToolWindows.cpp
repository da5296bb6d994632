// The tool windows of the main window: the constellation window and the star window.
#include "TSDIAppForm.h"

void TSDIAppForm::createToolWindows() {}

void TSDIAppForm::reloadToolWindows() {}
