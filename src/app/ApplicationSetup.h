#pragma once

// What the program sets up once, after its QApplication exists and before
// its first window: the application's names and icon, the end of the
// program left to PeloraxApp, and the services that windows of lower modules
// reach through installed functions. main() runs both in this order; tests
// that build the program's windows run them too. GUI thread.
namespace ApplicationSetup {

// Organisation, application and desktop names, version, window icon and the
// fallback icon theme; the last closed window does not end the program.
void configureApplication();

// The editor's completion source, the BLOB viewer of result cells and a
// table's share of the file in its schema window.
void installServices();

} // namespace ApplicationSetup
