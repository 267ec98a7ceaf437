#!/bin/sh
# Wine's browser hook in the test prefix: records what the shell was asked to open.
printf '%s\n' "$*" >> "${URL_LOG:-/tmp/skyloom-urls.log}"
