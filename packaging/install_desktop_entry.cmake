# Runs at install time, when the final prefix is known: writes the menu entry with its Exec
# naming the installed launcher by its absolute path, so the entry works from any prefix.
# Expects desktop_entry_template, desktop_entry_staging, launcher_path, applications_dir.

if(launcher_path MATCHES "[\n\r\t]")
  message(FATAL_ERROR "the launcher's path cannot be written into a menu entry: ${launcher_path}")
endif()
# Desktop Entry quoting: inside double quotes, \ " ` and $ take a backslash; % is doubled for
# field codes; then the value as a whole doubles its backslashes.
set(quoted "${launcher_path}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
string(REPLACE "`" "\\`" quoted "${quoted}")
string(REPLACE "$" "\\$" quoted "${quoted}")
string(REPLACE "%" "%%" quoted "${quoted}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
set(launcher_exec "\"${quoted}\"")

configure_file("${desktop_entry_template}" "${desktop_entry_staging}" @ONLY)
file(INSTALL "${desktop_entry_staging}" DESTINATION "${applications_dir}")
