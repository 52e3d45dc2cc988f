# Sourced by the scripts that start the program under memory limits, after program_process.sh:
# a start that runs short while it reads the fonts must not write the machine's font caches
# (as root it could, and an empty cache written there hides every font). The program gets a
# font configuration of its own that reads the system's and writes its caches in $work only.
mkdir -p "$work/cache/fontconfig"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$work/cache/fontconfig</cachedir>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
</fontconfig>
CONF
export FONTCONFIG_FILE=$work/fonts.conf XDG_CACHE_HOME=$work/cache
