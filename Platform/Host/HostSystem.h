#pragma once
#include <string>

// The host's stand-ins for the device's folder search, system log and
// process-exit registration. All folders live under one sandbox root.
namespace host {

// The sandbox root ("home"); Library, Documents and Library/Caches lie in it.
// Defaults to $ORVAN_HOME, else "<current folder>/home". UTF-8.
void SetHomeFolder(const std::string& path);
std::string GetHomeFolder();

std::string GetLibraryFolder();    // <home>/Library
std::string GetDocumentsFolder();  // <home>/Documents
std::string GetCachesFolder();     // <home>/Library/Caches

// The application bundle (the folder holding "Data"); defaults to the
// current folder.
void SetBundleFolder(const std::string& path);
std::string GetBundleFolder();

// Creates the sandbox folders when missing.
void EnsureSandboxFolders();
// Creates the sandbox folders when missing, then checks that each is a
// folder this process can read and write; false with the folder and the
// reason in *why when one is not (nothing may then be saved anywhere).
bool PrepareSandboxFolders(std::string* why);

// One line to the platform log: syslog when SetSystemLogTarget(true),
// standard error otherwise.
void SetSystemLogTarget(bool useSyslog);
void SystemLog(const char* text);

// Process exit-time registration (std::atexit).
bool RegisterExitHandler(void (*handler)());

}  // namespace host
