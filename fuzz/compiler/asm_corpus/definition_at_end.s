	.text
__MAIN:
	ret
	.globl __END
__END:
