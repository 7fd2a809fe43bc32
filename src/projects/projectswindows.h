#pragma once
// Makes the projects windows known to the main window's open commands:
// "Δομές έργων" (TFormProjectCtg) and "Αρχείο Έργων" (TFormProjects).

void registerProjectsWindows();
