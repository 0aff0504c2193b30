#include "transfer/listing.h"
