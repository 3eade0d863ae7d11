try:
    work()
except* ValueError as eg:
    log(eg)
except* (TypeError, KeyError):
    raise
else:
    done()
finally:
    cleanup()
