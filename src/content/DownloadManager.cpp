#include "content/DownloadManager.h"

void DownloadManager::Initialize() {}
